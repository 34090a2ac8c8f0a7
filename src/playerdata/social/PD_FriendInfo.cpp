/*
 * Keeps the friend list in step with the backend and serves searches, recommendations, requests
 * and removals. A list or search answer takes two steps: its text gives the players, then their
 * ids are sent off for the divisions, and the result is queued for OnStep to deliver. Callers who
 * ask for the list during a load share that load. Offline, made-up friends pass through the same
 * parsing without a query. Restart adopts a new client and ends a load that the old one left open.
 */
#include "playerdata/social/PD_FriendInfo.h"

#include "backend/DBClient.h"
#include "engine/core/Random.h"
#include "playerdata/Manager.h"
#include "playerdata/StoredText.h"
#include "playerdata/social/MadeUpPlayers.h"
#include "playerdata/social/PD_FriendReq.h"
#include "playerdata/system/PD_Net.h"

namespace PlayerData {

namespace {

using Players = std::vector<FriendInfo>;

constexpr const char* Empty = "empty";
constexpr const char* NoAddress = "-1";
constexpr size_t MostSearchResults = 9;
constexpr float CountSeconds = 5;
constexpr int MadeUpPlayers = 10;
constexpr int FirstMadeUpStranger = 1000;

// "account,name,gender[,address[,avatar]]"
std::optional<FriendInfo> ParseFriend(std::string_view line) {
    const std::vector<std::string> fields = Split(line, ',');
    std::optional<FriendInfo> player = FriendInfo::FromFields(fields);
    if (!player) return std::nullopt;
    player->frdIP = fields.size() > 3 ? fields[3] : NoAddress;
    player->avataID = fields.size() > 4 ? TryParse<int>(fields[4]).value_or(0) : 0;
    // Being online is derived from the address alone: "-1", an empty field or a line without the
    // field all mean offline.
    player->online = !player->frdIP.empty() && player->frdIP != NoAddress;
    return player;
}

// "account,name,gender[,avatar]"
std::optional<FriendInfo> ParseRecommended(std::string_view line) {
    const std::vector<std::string> fields = Split(line, ',');
    std::optional<FriendInfo> player = FriendInfo::FromFields(fields);
    if (!player) return std::nullopt;
    // A missing or unreadable avatar becomes 1 here, but 0 for a friend.
    player->avataID = fields.size() > 3 ? TryParse<int>(fields[3]).value_or(1) : 1;
    player->online = true;
    player->friendState = FriendInfo::Stranger;
    return player;
}

// "season,player id,group,stars"
std::optional<FrdDivisionInfo> ParseDivision(std::string_view line) {
    auto fields = StoredText::Numbers(line, ',');
    // Pads a short line with empty values and drops surplus ones: "3,17,0" fails the check below,
    // while "3,17,0,25,9" is read as 3, 17, 0 and 25.
    fields.resize(4);
    if (!std::ranges::all_of(fields, &std::optional<int>::has_value)) return std::nullopt;
    return FrdDivisionInfo::OfStars(*fields[0], *fields[1], *fields[2], *fields[3]);
}

// Up to the first empty line. A line that cannot be read is skipped.
template <class Record>
std::vector<Record> ParseLines(std::string_view text, std::optional<Record> (*parse)(std::string_view)) {
    std::vector<Record> records;
    for (const std::string_view line : TextRecord::Lines(text)) {
        if (line.empty()) break;
        if (auto record = parse(line)) records.push_back(std::move(*record));
    }
    return records;
}

std::vector<int32_t> IdsOf(const Players& players) {
    std::vector<int32_t> ids;
    for (const FriendInfo& player : players) ids.push_back(player.playerID());
    return ids;
}

// Matches by player id, so the divisions may come in any order. A player without one keeps the
// division already held, on which ReplaceFriends relies when the query fails.
void GiveDivisions(Players& players, const std::vector<FrdDivisionInfo>& divisions) {
    for (FriendInfo& player : players) {
        for (const FrdDivisionInfo& division : divisions) {
            if (division.pID == player.playerID()) player.divInfo = division;
        }
    }
}

// The status of an answer that lists nobody, else null.
const char* FailureOf(const std::string& answer) {
    return answer.empty() ? Empty : ToLower(answer) == Result::Timeout ? Result::Timeout : nullptr;
}

// Nobody, unless a developer asked for made-up players.
std::string MadeUpFriends() {
    std::string text;
    if (!MadeUpPlayersListed()) return text;
    for (int id = 0; id < MadeUpPlayers; ++id) {
        // Written in the backend's own line format, so that TakeFriendList can parse it like a
        // real answer.
        text += Format("{0},Frd_{0},{1},{2}\r\n", id, id % 2, Random::Range(0, 2) == 0 ? NoAddress : "127.0.0.1");
    }
    return text;
}

Players MadeUpStrangers() {
    Players players;
    if (!MadeUpPlayersListed()) return players;
    for (int i = 0; i < MadeUpPlayers; ++i) {
        // The result is used unchecked because the line built here has a numeric account and
        // gender, which is all that the parser demands.
        players.push_back(*ParseRecommended(Format("{0},test_name{1:00},{2},0", FirstMadeUpStranger + i, i, i % 2)));
    }
    return players;
}

}  // namespace

void PD_FriendInfo::FriendListWrap::AddFrd(const FriendInfo& player) {
    if (!Contains(player)) frdList.push_back(player);
}

// The pointer leads into the vector, so it must not be kept across a change of the list.
const FriendInfo* PD_FriendInfo::FriendListWrap::Contains(int pID) const {
    const auto found = std::ranges::find(frdList, pID, &FriendInfo::playerID);
    return found == frdList.end() ? nullptr : &*found;
}

const FriendInfo* PD_FriendInfo::FriendListWrap::Contains(std::string_view name) const {
    const auto found = std::ranges::find(frdList, name, &FriendInfo::name);
    return found == frdList.end() ? nullptr : &*found;
}

std::optional<FriendInfo> PD_FriendInfo::FriendListWrap::RemoveFriend(int pID) {
    const FriendInfo* held = Contains(pID);
    if (!held) return std::nullopt;
    // Copied before the erase, since `held` points into the list that is about to change. The
    // erase then removes every entry with the same player id.
    const FriendInfo removed = *held;
    std::erase(frdList, removed);
    return removed;
}

DEFINE_COMPONENT(PD_FriendInfo)

Ref<PD_FriendInfo> PD_FriendInfo::Instance() {
    return Scene::FindOrCreate<PD_FriendInfo>("PD_FriendInfo");
}

void PD_FriendInfo::OnCreate() {
    // An accepted request enters the list without a reload. The player is added before the event,
    // so that listeners already find the new friend.
    PD_FriendReq::Instance()->storeUpdateEvent.Add(this, [this](const FriendInfo& requester, auto kind) {
        if (kind != PD_FriendReq::StoreUpdateType::通过申请) return;
        userFriends.AddFrd(requester);
        addFriendEvent(requester);
    });
    Restart();
}

// Unlike the other holders, it delivers everything that has been queued.
void PD_FriendInfo::OnStep() {
    line.Step();
    // While stopped, answers stay queued, and they are delivered once Restart has set `isRunning`
    // again.
    if (!isRunning || answers.IsEmpty()) return;
    // The queue is taken out first, so an answer pushed by a running callback waits for the next
    // step and the loop below comes to an end.
    AnswerQueue due = std::exchange(answers, {});
    while (!due.IsEmpty()) Log::Guarded("PD_FriendInfo", [&due] { due.RunNext(); });
}

void PD_FriendInfo::Restart() {
    // The old client is kept for the comparison below. With the same client a running load goes
    // on; with another, its waiting callers get a time-out.
    const Ref<DBClient> before = std::exchange(client, Scene::Find<DBClient>());
    userFriends = {};
    isRunning = true;
    StopAllRoutines();
    if (client != before) {
        // What the client that has gone was asked will never be answered.
        isCounting = false;
        if (isLoadingFrdList) CompleteLoad(Result::Timeout);
    }
    // The routines were stopped above, so that repeated restarts do not leave several counts
    // running side by side.
    if (client) StartRoutine(WatchCount());
}

void PD_FriendInfo::Stop() {
    isRunning = false;
    StopAllRoutines();
}

bool PD_FriendInfo::IsOnline() {
    // Looked up again while none is held, so a client created after this holder is found at the
    // next call.
    if (!client) client = Scene::Find<DBClient>();
    return bool(client);
}

Routine PD_FriendInfo::WatchCount() {
    const auto compare = [this](int32_t count) {
        isCounting = false;
        // Only reports that the backend's count differs; the list itself stays unchanged until
        // somebody loads it.
        if (count != Count(userFriends.frdList)) friendCountModifyEvent(count);
    };
    while (true) {
        co_await Seconds{CountSeconds};
        // Skips a round without a client, with the last count still unanswered or with nobody
        // listening, and tries again five seconds later.
        if (!client || isCounting || !friendCountModifyEvent.HasListeners()) continue;
        isCounting = true;
        client->GetFriCount({this, compare});
    }
}

void PD_FriendInfo::LoadUserFriendList(int idx, int length, LoadedFriendCB done, bool forceLoad) {
    // Only offline can the held list answer at once; online the backend is asked whatever
    // `forceLoad` says.
    if (!IsOnline() && userFriends.isLoaded && !forceLoad) return done(userFriends.frdList, Result::Ok);
    loadedFrdListCB.push_back(std::move(done));
    // The caller joins a load that is already running. Its `idx` and `length` then have no effect,
    // as the first caller's were sent.
    if (std::exchange(isLoadingFrdList, true)) return;

    userFriends.isLoaded = !client;
    client ? client->FriendList(idx, length, {this, &PD_FriendInfo::TakeFriendList}) : TakeFriendList(MadeUpFriends());
}

void PD_FriendInfo::TakeFriendList(const std::string& answer) {
    // A failed answer leaves the held friends untouched and passes on as the status.
    if (answer.empty() || answer == Result::Timeout) return CompleteLoad(answer);
    ReplaceFriends(ParseLines(answer, ParseFriend));
    const auto finish = [this, answer](const std::vector<FrdDivisionInfo>& divisions) {
        GiveDivisions(userFriends.frdList, divisions);
        // On success the status that callers receive is the backend's whole text, not `Ok`.
        CompleteLoad(answer);
    };
    LoadFrdDivisionInfo(IdsOf(userFriends.frdList), {this, finish});
}

// Merges in three steps: newcomers are added and announced, those who left are announced, then the
// new list replaces the old. With 1 and 2 held and 2 and 3 received, 2 keeps its division, 3 is
// announced as added and 1 as removed.
void PD_FriendInfo::ReplaceFriends(Players friends) {
    for (FriendInfo& player : friends) {
        if (const FriendInfo* held = userFriends.Contains(player.playerID())) {
            player.divInfo = held->divInfo;  // In case the division query fails.
        } else {
            // Adding the newcomer now lets listeners find it, and keeps a second line for the same
            // player from being announced again.
            userFriends.frdList.push_back(player);
            addFriendEvent(player);
        }
    }
    // Runs over a copy, so that a listener may change the list without breaking the loop.
    for (const FriendInfo& held : Players{userFriends.frdList}) {
        if (IndexOf(friends, held) < 0) delFriendEvent(held);
    }
    userFriends.frdList = std::move(friends);
}

void PD_FriendInfo::CompleteLoad(const std::string& status) {
    answers.Push([this, status] {
        // The flag is cleared only on delivery, so callers who arrive before then are still served
        // by this load. Clearing it ahead of the callbacks, with the waiting list already emptied,
        // lets one of them start a new load.
        isLoadingFrdList = false;
        for (const LoadedFriendCB& waiting : std::exchange(loadedFrdListCB, {})) waiting(userFriends.frdList, status);
    });
}

void PD_FriendInfo::LoadFrdDivisionInfo(const std::vector<int32_t>& pIDs, Callback<std::vector<FrdDivisionInfo>> done) {
    // Answers directly with no divisions, so a load or search still completes when there is nobody
    // to look up.
    if (pIDs.empty() || !IsOnline()) return done({});
    // An answer after the time-out would complete a load for the second time.
    const auto take = [done, isAnswered = std::make_shared<bool>()](const std::optional<std::string>& answer) {
        // The flag is shared, so that copies of this callback agree on whether an answer has come.
        // A missing text counts as no divisions.
        if (!std::exchange(*isAnswered, true)) done(ParseLines(answer.value_or(""), ParseDivision));
    };
    Request(&DBClient::FriBattleLv, take, pIDs);
}

void PD_FriendInfo::SearchUser(const std::string& userName, SearchdPlayerCB done) {
    if (!IsOnline()) return answers.Answer(done, Players{}, Empty);
    const auto take = [this, done](const std::string& answer) { TakeSearchResult(answer, done); };
    Request(&DBClient::SearchPlayer, take, userName);
}

void PD_FriendInfo::TakeSearchResult(const std::string& answer, SearchdPlayerCB done) {
    if (const char* failure = FailureOf(answer)) return answers.Answer(done, Players{}, failure);
    Players found;
    for (const std::string& line : Split(answer, "\r\n")) {
        std::optional<FriendInfo> player = ParseFriend(line);
        // Drops unreadable lines and the player's own entry before they count towards the limit of
        // nine.
        if (!player || player->playerID() == Manager::Instance()->GetPlayerPid()) continue;
        if (!userFriends.Contains(*player)) player->friendState = FriendInfo::Stranger;
        found.push_back(std::move(*player));
        if (found.size() == MostSearchResults) break;
    }
    const auto finish = [this, found, done](const std::vector<FrdDivisionInfo>& divisions) {
        // Copied because the captured list is constant inside the lambda.
        Players ranked = found;
        GiveDivisions(ranked, divisions);
        answers.Answer(done, ranked, Result::Ok);
    };
    LoadFrdDivisionInfo(IdsOf(found), {this, finish});
}

void PD_FriendInfo::GetRecommandFrd(SearchdPlayerCB done) {
    if (!IsOnline()) return answers.Answer(done, MadeUpStrangers(), Result::Ok);
    Request(&DBClient::RecommandFirends,
            [this, done](const std::string& answer) { TakeRecommendations(answer, done); });
}

void PD_FriendInfo::TakeRecommendations(const std::string& answer, SearchdPlayerCB done) {
    if (const char* failure = FailureOf(answer)) return answers.Answer(done, Players{}, failure);
    Players players = ParseLines(answer, ParseRecommended);
    // Nobody is recommended who is the player or already a friend. Unlike search results, these
    // players get no division query.
    std::erase_if(players, [this](const FriendInfo& player) {
        return player.playerID() == Manager::Instance()->GetPlayerPid() || userFriends.Contains(player);
    });
    answers.Answer(done, players, Result::Ok);
}

void PD_FriendInfo::FriendRequest(int pID, Callback<std::string> done) {
    if (!IsOnline()) return answers.Answer(done, Result::Faild);
    const auto take = [this, pID, done](const std::string& answer) {
        done(answer);
        FriendInfo asked;
        asked.account = ToText(pID);
        // Sent after whatever answer came, a refusal included. The event carries only the account;
        // the name stays at its default.
        sendFriendReqEvent(asked);
    };
    RequestAgainAfterRelinks(&DBClient::FriendRequest, take, pID);
}

void PD_FriendInfo::FriendRequest(const std::string& pName, Callback<std::string> done) {
    // No event follows a request by name, as the player's id is not known here.
    IsOnline() ? Request(&DBClient::FriendRequestByName, done, pName) : answers.Answer(done, Result::Faild);
}

void PD_FriendInfo::DeleteFriend(const std::string& account, Callback<std::string> done) {
    const std::optional<int> pID = TryParse<int>(account);
    if (!pID || !IsOnline()) return answers.Answer(done, Result::Faild);
    const auto take = [this, pID, done](const std::string& answer) {
        // The local list changes only when the backend agrees, and the event is sent only if the
        // player was in it.
        const auto removed = answer == Result::Ok ? userFriends.RemoveFriend(*pID) : std::nullopt;
        if (removed) delFriendEvent(*removed);
        answers.Answer(done, answer);
    };
    Request(&DBClient::DeleteFri, take, *pID);
}

}  // namespace PlayerData
