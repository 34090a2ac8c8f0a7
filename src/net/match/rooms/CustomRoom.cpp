/*
 * Keeps the state of a waiting room and turns it into events for its listeners. Requests go out
 * through the class-wide actions and mostly change nothing here; the state changes when the answer
 * comes back through an `On...` operation. JoinRoomReq remembers what was asked, OnJoinRoomRes
 * makes the room from it and adds the members, and OnDissolved ends it. A room must be owned by a
 * shared_ptr, since its handlers and its ending rely on pointers to itself.
 */
#include "net/match/rooms/CustomRoom.h"

#include <algorithm>
#include <optional>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "services/Analytics_Zarn.h"

namespace {

struct ClassWide {
    CustomRoom::Room room;
    // What the latest join request asked for; OnJoinRoomRes takes the room's kind from it and then
    // clears it.
    std::optional<CustomRoomInvitedInfo> lastCri;
    CustomRoom::Actions actions;
    Event<const CustomRoom::Toast&> toast;
    Event<CustomRoom&> created, rankCreated;
    Event<CustomRoom&, const std::string&> beginPlay, beginRank;
    Event<const CustomRoomInvitedInfo&> invited;
    Event<int32_t> invitationFailed;
};
AppStatic<ClassWide> classWide;

bool IsRanked(CustomRoom::RoomType kind) {
    return kind == CustomRoom::RoomType::rank_zarn || kind == CustomRoom::RoomType::rank_ck;
}

}  // namespace

std::string CustomRoom::RoomMember::ToString() const {
    const auto flag = [](bool value) { return value ? "True" : "False"; };
    return Format("mem:{0}, account:{1}\r\nlaird:{2}, team:{3}, ready:{4}", memID, account, flag(isLaird), teamFlag,
                  flag(isReady));
}

// A kind outside the enum, such as 7 cast from a RoomClass, becomes custom.
CustomRoom::CustomRoom(int32_t roomID, RoomType kind)
    : roomID(roomID), roomType(IsRanked(kind) ? kind : RoomType::custom) {}

CustomRoom::Member CustomRoom::Find(int32_t memID) const {
    // The projection reads through each pointer, so the list must hold no null; OnPlayerJoin keeps
    // nulls out.
    const auto found = std::ranges::find(allPlayers, memID, &RoomMember::memID);
    return found == allPlayers.end() ? nullptr : *found;
}

// ---- Requests. ----

void CustomRoom::ExitRoom(Member member) {
    // `myData` can be null too, before the own member has joined, which is why the log line tests
    // again.
    if (!member) member = myData;
    Log::Info("ExitRoom:{}", member ? member->ToString() : "");
    if (Requests().exitRoom) Requests().exitRoom(*this, member);
}
void CustomRoom::SetTeamFlag(int32_t team, Member member) {
    if (Requests().teamFlag) Requests().teamFlag(*this, member ? member : myData, team);
}
void CustomRoom::SetReady(bool ready, Member member) {
    if (Requests().ready) Requests().ready(*this, member ? member : myData, ready);
}
void CustomRoom::KickMember(const Member& member) {
    if (Requests().kickMember) Requests().kickMember(myData, member, *this);
}
void CustomRoom::BeginPlay() {
    if (Requests().beginPlay) Requests().beginPlay(*this);
}
void CustomRoom::SearchMatch() {
    if (Requests().searchMatch) Requests().searchMatch(*this);
}
void CustomRoom::CancelMatch() {
    if (Requests().cancelMatch) Requests().cancelMatch(*this, myData);
}
void CustomRoom::SetRoomIsPublic(bool value) {
    if (Requests().makePublic) Requests().makePublic(value);
}
void CustomRoom::SendChatMsginfo(const std::string& content) {
    if (!myData) return;
    // Raised before use, so the first message has the id 1. The own message is then shown through
    // the same path as a received one, without waiting for the server.
    ++sendMSGID;
    if (Requests().sendMsg) Requests().sendMsg(*this, myData->memID, content);
    OnRecivedChatMsg(myData->memID, content, sendMSGID);
}

// ---- What the server says. ----

void CustomRoom::OnPlayerJoin(const Member& member) {
    if (!member) return;
    // Ids stay unique in the list; a second join with the same id leaves the first member in
    // place.
    if (Find(member->memID)) {
        Log::Info("玩家加入：{} {} faild", member->memID, member->name);
        return;
    }
    Log::Info("玩家加入：{} {} ok", member->memID, member->name);
    allPlayers.push_back(member);
    dicByAccount[member->name] = member;
    member->room = weak_from_this();
    // The handlers below live in the member's events, and the room owns the member. A shared
    // pointer in them would form a cycle that keeps both alive.
    const std::weak_ptr<CustomRoom> self = weak_from_this();
    // Only asks for the host to be ready; the flag itself changes when the answer arrives in
    // OnPlayerReady.
    const auto readyHost = [self](RoomMember& host) {
        const Room room = self.lock();
        if (room && Requests().ready) Requests().ready(*room, room->Find(host.memID), true);
    };
    // A member who joins as host raises no change event, so it is handled at once. The others are
    // handled if they become host later; the event also comes when the role is lost, hence the
    // test inside.
    if (member->IsLaird()) {
        readyHost(*member);
    } else {
        member->isLairdEvent.Add(Unowned, [readyHost](RoomMember& one) {
            if (one.IsLaird() && !one.IsReady()) readyHost(one);
        });
    }
    // Set before the join event, so that its listeners already find the own member.
    if (member->IsSelf()) myData = member;
    onPlayerJoinEvent(*member);
    member->isSelfEvent.Add(Unowned, [self](RoomMember& one) {
        const Room room = self.lock();
        if (!room) return;
        if (one.IsSelf()) {
            room->myData = room->Find(one.memID);
        } else if (room->myData && room->myData->memID == one.memID) {
            room->myData.reset();
        }
    });
}

void CustomRoom::Remove(const Member& member) {
    // Callers pass their own copy of the pointer, because a reference into the list would shift
    // during the erase. The map entry is found by its member, so a name changed since the join
    // does not leave it behind.
    std::erase(allPlayers, member);
    std::erase_if(dicByAccount, [&](const auto& entry) { return entry.second == member; });
}

// With 2 leaving, online ids 2, 5, 3 and members 3 and 5, the result is 5: 2 is skipped and 5 is
// the first one here. With no online ids it is 3, the lowest. With nobody else it is -1.
int32_t CustomRoom::NextHost(int32_t leaving, const std::vector<int32_t>& onlineIds) const {
    for (const int32_t id : onlineIds) {
        if (id != leaving && Find(id)) return id;
    }
    int32_t lowest = -1;
    for (const Member& member : allPlayers) {
        if (member->memID != leaving && (lowest == -1 || member->memID < lowest)) lowest = member->memID;
    }
    return lowest;
}

void CustomRoom::OnPlayerExit(int32_t memID, const std::string& tipContent, const std::vector<int32_t>& onlineIds) {
    const Member member = Find(memID);
    // A player who was kicked is no member any more; its own leave still ends its room.
    if (!member) {
        // Release empties the list but leaves `myData` set, so the test for an empty list keeps a
        // second leave from dissolving the room again.
        if (myData && myData->memID == memID && !allPlayers.empty()) OnDissolved();
        return;
    }
    // OnDissolved may drop the last outside pointer to the room, and the lines after it still use
    // its fields.
    const Room keep = shared_from_this();
    // Taken out before the events, so that listeners see the list without the leaver.
    Remove(member);
    if (myData && myData->memID == memID) {
        OnDissolved();
    } else {
        if (member->IsLaird()) {
            // Becoming host raises isLairdEvent, through which the handler from OnPlayerJoin asks
            // for the new host to be ready.
            if (const Member next = Find(NextHost(memID, onlineIds))) next->SetLaird(true);
        }
        onPlayerExitEvent(*member);
    }
    // A leave also ends the search mark, without raising onEndMatchEvent.
    if (matchState == 1) matchState = 0;
    // A tip from the caller is shown as it stands and replaces the standard line, which a local
    // ranked game does not show.
    if (!tipContent.empty()) {
        OnToast()({tipContent, "", false});
    } else if (!isLocalRankGame) {
        OnToast()({"string_room_onplayerexit", member->name, true});
    }
}

void CustomRoom::OnMemberBeKick(int32_t memID) {
    const Member member = Find(memID);
    if (!member) return;
    Remove(member);
    // The own member gets the notice, but the room is not dissolved here; that follows with its
    // own leave in OnPlayerExit.
    if (myData && myData->memID == memID) OnToast()({"string_Room_Bekick", "", true});
    onPlayerExitEvent(*member);
}

void CustomRoom::OnPlayerChangedTeam(int32_t memID, int32_t team) {
    const Member member = Find(memID);
    if (!member) {
        Log::Info("修改队伍：未找到玩家 {} {}", memID, team);
        return;
    }
    Log::Info("修改队伍：{} {}", member->name, team);
    member->SetTeamFlag(team);
}

void CustomRoom::OnPlayerReady(int32_t memID, bool ready) {
    const Member member = Find(memID);
    if (!member) {
        Log::Info("准备状态：未找到玩家 {} {}", memID, ready);
        return;
    }
    Log::Info("准备状态：{} {}", member->name, ready);
    member->SetReady(ready);
}

void CustomRoom::OnSetLaird(int32_t memID) {
    const Member member = Find(memID);
    // Naming the present host again does nothing; otherwise its flag would drop and rise and raise
    // two events.
    if (!member || member->IsLaird()) return;
    // All flags go down before the new one goes up, so two hosts are never marked at once.
    for (const Member& one : allPlayers) one->SetLaird(false);
    member->SetLaird(true);
}

void CustomRoom::OnMakeRoomPublic(bool value) {
    Log::Info("OnMakeRoomPublic:{} to {}", isPublic, value);
    // A new room is not public, so the call with false from OnJoinRoomRes only logs.
    if (isPublic == value) return;
    isPublic = value;
    onMakePublicEvent(*this, value);
}

void CustomRoom::OnBeginMatch() {
    Log::Info("OnBeginMatch: room {} of {} members", roomID, allPlayers.size());
    matchState = 1;
    onBeginMatchEvent(*this);
}

void CustomRoom::OnSearchMatchEnd(const std::string& text) {
    matchState = 0;
    onEndMatchEvent(*this, text);
}

// Ranked rooms and custom rooms report to separate class-wide events, with the same result text.
void CustomRoom::OnGameBegin(const std::string& result) {
    (IsRanked(roomType) ? onBeginRankEvent() : onBeginPlayEvent())(*this, result);
}

void CustomRoom::OnRecivedChatMsg(int32_t memID, const std::string& content, int32_t msgID) {
    Log::Info("OnRecivedChatMsg[sender:{}, content:{}, msgID:{}]", memID, content, msgID);
    const Member member = Find(memID);
    // Without a listener the id is not recorded, so a repeat of the message can still be shown
    // once somebody listens.
    if (!onRevicedMsgEvent.HasListeners() || !member) return;
    // Ids are kept for each sender: id 4 from two members is shown twice, but a second copy from
    // the same member is dropped.
    if (std::ranges::find(member->recivedMsgID, msgID) != member->recivedMsgID.end()) return;
    onRevicedMsgEvent(*member, content);
    member->recivedMsgID.push_back(msgID);
}

void CustomRoom::OnDissolved() {
    // Resetting the current room below may release the last other owner, and Release must still
    // have an object to work on.
    const Room keep = shared_from_this();
    // Comes before Release, which clears both the members that listeners may read and this event's
    // own listeners.
    onDissolvedEvent(*this);
    // A listener may already have made another room current; that one is left alone.
    if (classWide->room.get() == this) classWide->room.reset();
    Release();
}

void CustomRoom::OnDisconect() {
    OnToast()({"string_RoomDisconect", "", true});
    OnDissolved();
}

void CustomRoom::Release() {
    allPlayers.clear();
    dicByAccount.clear();
    onPlayerExitEvent.Clear();
    onDissolvedEvent.Clear();
    onPlayerJoinEvent.Clear();
}

// The order of the tests decides the answer. One hunter with four chickens passes them all and
// gives "ok"; one with two gives "string_Room_TooFewCK"; one alone gives "SearchMatch", as do up
// to four chickens without a hunter. Five chickens are refused before the missing hunter is looked
// at, and an unready member comes before any count.
std::string CustomRoom::IsGameReady() const {
    int hunters = 0, chickens = 0;
    bool allReady = true;
    for (const Member& member : allPlayers) {
        if (member->TeamFlag() == HunterSide) ++hunters;
        if (member->TeamFlag() == ChickenSide) ++chickens;
        // The host's own ready flag does not count.
        if (!member->IsLaird() && !member->IsReady()) allReady = false;
    }
    Log::Info("LM Count:{}, CK Count:{}", hunters, chickens);
    if (!allReady) return "string_Room_Unready";
    if (hunters >= 2) return "string_Room_TooManyLM";
    if (chickens >= 5) return "string_Room_TooFewLM";
    if (hunters == 1 && chickens == 0) return "SearchMatch";
    if (hunters == 1 && chickens <= 3) return "string_Room_TooFewCK";
    if (hunters == 0) return "SearchMatch";
    return "ok";
}

CustomRoom::MatchType CustomRoom::GetMatchType() const {
    switch (roomType) {
        case RoomType::rank_zarn: return MatchType::rank_zarn;
        // One member gives rank_ckSingle, and two give rank_ckTeam.
        case RoomType::rank_ck: return allPlayers.size() == 1 ? MatchType::rank_ckSingle : MatchType::rank_ckTeam;
        default: return MatchType::custom;
    }
}

// ---- Class-wide. ----

CustomRoom::Room CustomRoom::Current() {
    return classWide->room;
}
void CustomRoom::SetCurrent(Room room) {
    classWide->room = std::move(room);
}

CustomRoom::Room CustomRoom::OnJoinRoomRes(int32_t roomID, const std::vector<Member>& players) {
    const auto kind = classWide->lastCri ? static_cast<RoomType>(classWide->lastCri->RoomClass) : RoomType::custom;
    Room room = std::make_shared<CustomRoom>(roomID, kind);
    // Made current before the members join, so that handlers which run meanwhile find it through
    // Current().
    classWide->room = room;
    room->OnMakeRoomPublic(false);
    // Used up here: a further answer without a new request makes a custom room.
    classWide->lastCri.reset();
    // The members are added before the creation event, so its listeners receive a filled room.
    for (const Member& player : players) room->OnPlayerJoin(player);
    (IsRanked(room->roomType) ? onCreatRankRoomEvent() : onCreatRoomEvent())(*room);
    return room;
}

void CustomRoom::OnRevicedInvited(const CustomRoomInvitedInfo& info) {
    Log::Info("Reviced invited: [{}_{}_{}_{}_{}]", info.PName, info.FID, info.RID, info.IP, info.RoomClass);
    onRevicedInvitedEvent()(info);
}

CustomRoomInvitedInfo CustomRoom::NewRoom(RoomType kind) {
    CustomRoomInvitedInfo info;
    info.RID = -1;
    info.RoomClass = static_cast<uint8_t>(kind);
    return info;
}

void CustomRoom::JoinRoomReq(std::function<void(const std::string&, const CustomRoomInvitedInfo&)> done,
                             const CustomRoomInvitedInfo& roomInfo) {
    Log::Info("申請加入房间:{}", roomInfo.RID);
    // Stored before the action runs, in case the answer comes at once. A newer request replaces an
    // older one.
    classWide->lastCri = roomInfo;
    if (Requests().joinRoom) {
        // The callback keeps its own copy of `roomInfo`, since the caller's object may be gone
        // when the result arrives.
        Requests().joinRoom(roomInfo, [done = std::move(done), roomInfo](const std::string& result) {
            if (done) done(result, roomInfo);
        });
    }
    // Joins and creations alike.
    Analytics_Zarn::Instance().Analytics_CreatCustomRoom();
}

void CustomRoom::SendInvited(const Room& room, int32_t frdID, const std::string& frdIP) {
    if (!room) return;
    // With no action bound, the invitation counts as failed and the friend's id is reported. A
    // null room ends silently.
    if (!Requests().invitedPlayer) return OnInvitationFailed(frdID);
    Requests().invitedPlayer(*room, room->myData, frdID, frdIP);
}

void CustomRoom::OnInvitationFailed(int32_t frdID) {
    Log::Info("The invitation of {} did not go", frdID);
    onInvitationFailedEvent()(frdID);
}

// The caller may set actions one by one through this reference. The requests test each one before
// calling it, since calling an empty std::function throws.
CustomRoom::Actions& CustomRoom::Requests() {
    return classWide->actions;
}
Event<const CustomRoom::Toast&>& CustomRoom::OnToast() {
    return classWide->toast;
}
Event<CustomRoom&>& CustomRoom::onCreatRoomEvent() {
    return classWide->created;
}
Event<CustomRoom&>& CustomRoom::onCreatRankRoomEvent() {
    return classWide->rankCreated;
}
Event<CustomRoom&, const std::string&>& CustomRoom::onBeginPlayEvent() {
    return classWide->beginPlay;
}
Event<CustomRoom&, const std::string&>& CustomRoom::onBeginRankEvent() {
    return classWide->beginRank;
}
Event<const CustomRoomInvitedInfo&>& CustomRoom::onRevicedInvitedEvent() {
    return classWide->invited;
}
Event<int32_t>& CustomRoom::onInvitationFailedEvent() {
    return classWide->invitationFailed;
}
