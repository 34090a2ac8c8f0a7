/*
 * Sends the player's friend-related questions: searching, requesting, accepting, deleting, listing
 * and counting. The methods keep no state of their own; each one passes a request and answer type,
 * a payload and the callback to requests. Friend requests that the server pushes unasked do not
 * come this way: HandleFrame gathers them in newFriendRequestList, and CheckFriRequest announces
 * them.
 */
#include "backend/DBClient.h"

#include "backend/PendingRequests.h"
#include "backend/Wire.h"

using enum DBMsgType;

namespace {

constexpr int64_t OnlineListTimeoutMs = 3000;

}  // namespace

void DBClient::SearchPlayer(std::string_view playerName, TextCallback done) {
    requests->AskText(Stored(SearchPlayersReq, SearchPlayersRes), AsBytes(playerName), done);
}

void DBClient::RecommandFirends(TextCallback done) {
    // Returns the answer's text unchanged and logs it on the way, which is why this method uses
    // Ask with its own reader and names Timeout itself.
    const auto read = [](ByteReader& reader) {
        std::string players = reader.RestText();
        Log::Info("{}", players);
        return players;
    };
    Log::Info("RecommandFriendsReq");
    requests->Ask(Stored(RecommandFriendsReq, RecommandFriendsRes), Wire::NoArguments, done, read, {Timeout});
}

void DBClient::FriendRequest(int32_t frid, TextCallback done) {
    requests->AskText(Stored(FriendRequestReq, FriendRequestRes), ByteWriter{}.Int32(frid), done);
}

void DBClient::FriendRequestByName(std::string_view name, TextCallback done) {
    // Waits for the same answer type as FriendRequest, so the type alone does not tell which of
    // the two was answered.
    requests->AskText(Stored(FriendRequestByNameReq, FriendRequestRes), AsBytes(name), done);
}

void DBClient::MyFriendRequestList(int32_t index, int32_t count, TextCallback done) {
    requests->AskText(HandedOver(GetFriendRequestListReq, GetFriendRequestListRes),
                      ByteWriter{}.Int32(index).Int32(count), done);
}

void DBClient::MyFriendRequestCount(Callback<int32_t> done) {
    requests->Ask(Stored(GetFriendRequestCountReq, GetFriendRequestCountRes), Wire::NoArguments, done, Wire::Int32,
                  {0});
}

void DBClient::AcceptFriReq(int32_t frid, TextCallback done) {
    requests->AskText(Stored(AcceptFriendRequestReq, AcceptFriendRequestRes), ByteWriter{}.Int32(frid), done);
}

void DBClient::DeleteFri(int32_t frid, TextCallback done) {
    requests->AskText(Stored(DeleteFriRequestReq, DeleteFriRequestRes), ByteWriter{}.Int32(frid), done);
}

void DBClient::FriendList(int32_t index, int32_t count, TextCallback done) {
    requests->AskText(Stored(FriListReq, FriListRes), ByteWriter{}.Int32(index).Int32(count), done);
}

void DBClient::GetFriCount(Callback<int32_t> done) {
    requests->Ask(Stored(FriListCountReq, FriListCountRes), Wire::NoArguments, done, Wire::Int32, {0});
}

// After three seconds without an answer the callback gets an empty list, the same as when nobody
// is listed as online.
void DBClient::CheckFriOL(Callback<std::vector<int32_t>> done) {
    requests->Ask(Stored(FriendOnlineListReq, FriendOnlineListRes).Within(OnlineListTimeoutMs), Wire::NoArguments, done,
                  Wire::Int32List, {});
}
