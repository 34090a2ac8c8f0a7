#include "playerdata/social/PD_PubRoomList.h"

namespace PlayerData {

namespace {

using Rooms = std::vector<FCustomRoomInfo>;

constexpr float ListSeconds = 10;
constexpr float SearchSeconds = 12;
constexpr float JoinSeconds = 10;
constexpr int32_t AnyPublicRoom = -2;
constexpr int ChickenPlaces = 4;

// Only the first call of the result, or of any copy, gets through: the server's answer or the time-out.
template <class Function>
auto FirstCallOnly(Function function) {
    return [function, isCalled = std::make_shared<bool>()](const auto&... values) {
        if (!std::exchange(*isCalled, true)) function(values...);
    };
}

constexpr std::string_view ListTimer = "List";

std::string SearchTimerOf(int roomID) {
    return "Search" + std::to_string(roomID);
}

}  // namespace

DEFINE_COMPONENT(PD_PubRoomList)

Ref<PD_PubRoomList> PD_PubRoomList::Instance() {
    return FindOrCreateInScene<PD_PubRoomList>("PD_PubRoomList");
}

// The match client keeps one callback for the list, the last one given, so a request that comes while another waits
// takes the earlier callers along: the one list that comes, or the time-out of the latest request, answers them all.
void PD_PubRoomList::ViewCusRoomList(Callback<Rooms, std::string> done) {
    listWaiting.push_back(std::move(done));
    MatchLink* link = MatchLink::Of(MatchLink::Installed());
    if (!link) return OnRoomList(std::nullopt);
    CancelCalls(ListTimer);
    CallAfter(
        ListSeconds, [this] { OnRoomList(std::nullopt); }, ListTimer);
    link->ViewCusRoomList({this, [this](const Rooms& rooms) { OnRoomList(rooms); }});
}

// A list that did not come is no list: it empties the cache, and says "timeout" rather than that there are no rooms.
void PD_PubRoomList::OnRoomList(const std::optional<Rooms>& rooms) {
    CancelCalls(ListTimer);
    const std::vector<Callback<Rooms, std::string>> waiting = std::exchange(listWaiting, {});
    if (waiting.empty()) return;  // A list that nobody waits for any more; the next request asks again.
    const std::string result = !rooms ? Result::Timeout : rooms->empty() ? "none" : Result::Ok;
    Log::Info("ViewCusRoomList:{} {}", result, rooms ? rooms->size() : 0);
    pubroomList = rooms.value_or(Rooms{});
    answers.Push([waiting, rooms = pubroomList, result] {
        for (const auto& done : waiting) done(rooms, result);
    });
}

void PD_PubRoomList::SearchPubRoom(int roomID, int playerID, RoomCallback done, bool forceCheck) {
    const auto listed = std::ranges::find(pubroomList, roomID, &FCustomRoomInfo::RoomID);
    if (!forceCheck && listed != pubroomList.end()) return done(*listed, Result::Ok);

    searchCBMap[roomID].push_back(std::move(done));
    const auto giveUp = [this, roomID] { OnSearchRoom(roomID, std::nullopt, Result::Timeout); };
    MatchLink* link = MatchLink::Of(MatchLink::Installed());
    if (!link) return giveUp();
    CallAfter(SearchSeconds, giveUp, SearchTimerOf(roomID));
    // The match client hands every answer to the last search sent, so an answer for a room that another search waits
    // for, which came late, answers that one.
    link->SearchCusRoom(roomID, playerID, {this, [this, roomID](const FCustomRoomInfo& room) {
                                               const bool isAnother = searchCBMap.contains(room.RoomID);
                                               OnSearchRoom(isAnother ? room.RoomID : roomID, room, Result::Ok);
                                           }});
}

void PD_PubRoomList::OnSearchRoom(int roomID, const std::optional<FCustomRoomInfo>& roomInfo,
                                  const std::string& error) {
    const auto search = searchCBMap.extract(roomID);
    if (!search) return;
    CancelCalls(SearchTimerOf(roomID));
    answers.Push([waiting = search.mapped(), roomInfo, error] {
        for (const RoomCallback& done : waiting) done(roomInfo, error);
    });
}

void PD_PubRoomList::PubRoomQuickMatch(Callback<std::string> done) {
    const auto take = FirstCallOnly([this, done](const std::string& result) { answers.Answer(done, result); });
    if (!*JoinRoomReq) return take(Result::Timeout);
    CallAfter(JoinSeconds, [take] { take(Result::Timeout); });
    CustomRoomInvitedInfo room;
    room.RID = AnyPublicRoom;
    (*JoinRoomReq)({this, take}, room);
}

Rooms PD_PubRoomList::FilterRoomInfo(RoomFilter filter) const {
    Rooms rooms = pubroomList;
    std::erase_if(rooms, [filter](const FCustomRoomInfo& room) {
        switch (filter) {
            case RoomFilter::none: return false;
            case RoomFilter::pursue: return room.ZarnQty != 0;
            case RoomFilter::chicken: return room.ChkQty >= ChickenPlaces;
        }
        return true;
    });
    return rooms;
}

}  // namespace PlayerData
