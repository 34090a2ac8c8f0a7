/*
 * Keeps the friend requests that await an answer in one map by account, filled both from the list
 * the server is asked for and from lines the client pushes. Both ways end in StoreLine and
 * UpdateDicStore, so listeners hear of them through the same events. A decision goes to the server
 * first, and the entry leaves the map when the answer is "ok". List answers are queued and read
 * the map when they run, which OnStep allows while the holder is running. Restart must follow a
 * sign-in, since it empties the map and hooks the push handler to the client.
 */
#include "playerdata/social/PD_FriendReq.h"

#include "backend/DBClient.h"
#include "playerdata/social/MadeUpPlayers.h"
#include "playerdata/system/PD_Net.h"
#include "services/Analytics_Zarn.h"

namespace PlayerData {

namespace {

constexpr int MostRequests = 100;
constexpr int MadeUpRequestCount = 10;

// Nobody, unless a developer asked for made-up players.
std::string MadeUpRequests() {
    std::string text;
    if (!MadeUpPlayersListed()) return text;
    // Id 3 gives "3,Req_3,1,0": the four fields that StoreLine demands, with the gender
    // alternating between 0 and 1.
    for (int id = 0; id < MadeUpRequestCount; ++id) text += Format("{0},Req_{0},{1},0\r\n", id, id % 2);
    return text;
}

}  // namespace

DEFINE_COMPONENT(PD_FriendReq)

Ref<PD_FriendReq> PD_FriendReq::Instance() {
    return Scene::FindOrCreate<PD_FriendReq>("PD_FriendReq");
}

Event<std::string>& PD_FriendReq::OnApplyFrdReqEvent() {
    static AppStatic<Event<std::string>> event;
    return *event;
}

void PD_FriendReq::OnCreate() {
    PD_Net::OnRelinked().Add(this, &PD_FriendReq::AskAgain);
    Restart();
}

void PD_FriendReq::OnStep() {
    line.Step();
    // The line goes on stepping while the holder is stopped; the answers stay queued until
    // Restart.
    if (isRunning) answers.RunNext();
}

void PD_FriendReq::Restart() {
    isRunning = true;
    // Otherwise the next load would answer "ok" from the map just emptied.
    isLoaded = false;
    frdReqDic.clear();  // They may be another account's.
    client = Scene::Find<DBClient>();
    if (client) client->OnNewFriendRequest = {this, &PD_FriendReq::TakePushedRequests};
}

// A request pushed while the link lay dead is lost; the server still holds it, so the store asks for the list again.
// What it adds reaches the screens through the store's events.
void PD_FriendReq::AskAgain() {
    if (!isRunning || !IsOnline()) return;
    isLoaded = false;
    LoadFrdReqList({});
}

bool PD_FriendReq::IsOnline() {
    if (!client) client = Scene::Find<DBClient>();
    return bool(client);
}

void PD_FriendReq::LoadFrdReqList(Callback<Requests, std::string> done) {
    // Once loaded, the map answers without the server, with "ok" even when it holds nothing.
    if (isLoaded) return AnswerWithStore(done, Result::Ok);
    if (!IsOnline()) return TakeRequestList(MadeUpRequests(), done);
    const auto take = [this, done](const std::string& answer) { TakeRequestList(answer, done); };
    Request(&DBClient::MyFriendRequestList, take, 0, MostRequests);
}

void PD_FriendReq::TakeRequestList(const std::string& answer, Callback<Requests, std::string> done) {
    // isLoaded stays false, so the next call asks the server again.
    if (ToLower(answer) == Result::Timeout) return AnswerWithStore(done, Result::Timeout);
    // Before the events, whose listeners ask for the list again.
    isLoaded = true;
    // The lines are merged into the map: an account already held is replaced and announced as 修改,
    // without a count event.
    for (const std::string& line : Split(answer, "\r\n")) StoreLine(line);
    AnswerWithStore(done, answer.empty() ? "empty" : Result::Ok);
}

// With the store as it is when the answer's turn comes.
void PD_FriendReq::AnswerWithStore(Callback<Requests, std::string> done, const std::string& status) {
    if (done) answers.Push([this, done, status] { done(frdReqDic, status); });
}

void PD_FriendReq::TakePushedRequests(const std::vector<std::string>& lines) {
    client->ClearNewFriendRequestList();
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        Log::Info("NewFrdReq:{}", line);
        StoreLine(line);
    }
}

// "account,name,gender,avatar"
void PD_FriendReq::StoreLine(std::string_view line) {
    const std::vector<std::string> fields = Split(line, ',');
    std::optional<FrdReqInfo> request = FriendInfo::FromFields(fields);
    if (!request || fields.size() < 4) return;
    // A fourth field that is no number gives avatar 0 and the request is still stored; a missing
    // one drops the line.
    request->avataID = TryParse<int>(fields[3]).value_or(0);
    UpdateDicStore(request->account, *request);
}

void PD_FriendReq::ApplyFrdReq(const std::string& pID, Callback<std::string> done) {
    Decide(pID, StoreUpdateType::通过申请, done);
}

void PD_FriendReq::RejectFrdReq(const std::string& pID, Callback<std::string> done) {
    Decide(pID, StoreUpdateType::拒绝申请, done);
}

void PD_FriendReq::Decide(const std::string& pID, StoreUpdateType decision, Callback<std::string> done) {
    const bool accepts = decision == StoreUpdateType::通过申请;
    const auto take = [this, pID, decision, accepts, done](const std::string& answer) {
        if (answer == Result::Ok) {
            if (accepts) {
                // Told before the removal, so listeners can still find the request in the map.
                OnApplyFrdReqEvent()(pID);
                Analytics_Zarn::Instance().PD_FriendReq_OnApplyFrdReqEvent();
            }
            RemoveDicStore(pID, decision);
        }
        // An answer other than "ok" leaves the request in the map, where it can be decided again.
        answers.Answer(done, answer);
    };
    const std::optional<int> id = TryParse<int>(pID);
    if (!id) return take(Result::Faild);
    // Offline the map alone decides: a held request is settled at once, an unknown one answers
    // "faild".
    if (!IsOnline()) return take(frdReqDic.Contains(pID) ? Result::Ok : Result::Faild);
    RequestAgainAfterRelinks(accepts ? &DBClient::AcceptFriReq : &DBClient::DeleteFri, take, *id);
}

void PD_FriendReq::UpdateDicStore(const std::string& key, const FrdReqInfo& value) {
    // Asked before the assignment, because operator[] would insert the key.
    const bool isNew = !frdReqDic.Contains(key);
    frdReqDic[key] = value;
    storeUpdateEvent(value, isNew ? StoreUpdateType::新增 : StoreUpdateType::修改);
    if (isNew) frdReqCountModifyEvent(Count(frdReqDic), +1);
}

void PD_FriendReq::RemoveDicStore(const std::string& key, StoreUpdateType kind) {
    if (!frdReqDic.Contains(key)) return;
    // Copied out because the event needs the request after the map has let go of it; listeners
    // then see the map and count already reduced.
    const FrdReqInfo removed = frdReqDic.At(key);
    frdReqDic.Remove(std::string{key});  // The key may be the stored one, which the removal moves.
    storeUpdateEvent(removed, kind);
    frdReqCountModifyEvent(Count(frdReqDic), -1);
}

}  // namespace PlayerData
