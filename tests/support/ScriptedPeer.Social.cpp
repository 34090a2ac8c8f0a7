/*
 * Plays the social half of a game server from plain containers that a test fills and reads back.
 * The constructor sets rules on the ScriptedPeer, and when a request of a taught type arrives, its
 * handler reads or changes the containers and makes the answer. Since the containers are read only
 * then, a test can change them between exchanges. The handlers hold a pointer to this object, so
 * it must stay in place for as long as the peer may still run them.
 */
#include "support/ScriptedPeer.Social.h"

#include <algorithm>

#include "backend/DBMsgType.h"
#include "backend/Wire.h"
#include "engine/core/Strings.h"

using enum DBMsgType;

namespace {

constexpr std::string_view No = "no";
constexpr std::string_view Ok = "ok";

int32_t IdOf(const Bytes& request) {
    ByteReader reader{request};
    return reader.Int32();
}

// Erases every entry with the id, duplicates included, and tells whether there was one.
template <class List>
bool Drop(List& players, int32_t id) {
    return std::erase_if(players, [id](const auto& player) { return player.id == id; }) > 0;
}

}  // namespace

// When starts a rule afresh, so a test that wants its own answer to one of these requests must set
// it after this constructor has run.
SocialPeer::SocialPeer(ScriptedPeer& peer, int32_t me) : peer(peer), me(me) {
    TeachFriends();
    TeachLobby();
}

void SocialPeer::TeachFriends() {
    Teach(FriListReq, FriListRes, [this](const Bytes&) { return FriendList(); });
    Teach(FriListCountReq, FriListCountRes,
          [this](const Bytes&) { return ByteWriter{}.Int32(static_cast<int32_t>(friends.size())).Data(); });
    // An empty payload still goes out as a frame, so the client gets its answer.
    Teach(FriBattleLvReq, FriBattleLvRes, [](const Bytes&) { return Bytes{}; });
    Teach(GetFriendRequestListReq, GetFriendRequestListRes, [this](const Bytes&) {
        std::string text;
        for (const Player& player : requests) {
            // Unlike FriendLine, this has no online field: player 9, "Bo", gender 1, avatar 0
            // gives "9,Bo,1,0" and a line end.
            text += Format("{0},{1},{2},{3}\r\n", player.id, player.name, player.gender, player.avatar);
        }
        return Utf8(text);
    });
    Teach(GetFriendRequestCountReq, GetFriendRequestCountRes,
          [this](const Bytes&) { return ByteWriter{}.Int32(static_cast<int32_t>(requests.size())).Data(); });
    Teach(AcceptFriendRequestReq, AcceptFriendRequestRes,
          [this](const Bytes& request) { return Accept(IdOf(request)); });
    Teach(DeleteFriRequestReq, DeleteFriRequestRes, [this](const Bytes& request) { return Delete(IdOf(request)); });
    Teach(SearchPlayersReq, SearchPlayersRes, [this](const Bytes& name) { return Search(name); });
    Teach(RecommandFriendsReq, RecommandFriendsRes, [this](const Bytes&) {
        std::string text;
        for (const Player& player : strangers) {
            text += Format("{0},{1},{2},{3}\r\n", player.id, player.name, player.gender, player.avatar);
        }
        return Utf8(text);
    });
    Teach(FriendRequestReq, FriendRequestRes, [this](const Bytes& request) {
        // Keeps repeated requests and does not look the id up. A refused request never gets here,
        // so it is not recorded.
        asked.push_back(IdOf(request));
        return Utf8(Ok);
    });
}

// The mail, the boards, the notices, the daily quests and rewards, and what else the lobby asks for.
void SocialPeer::TeachLobby() {
    Teach(ReadEmailListReq, ReadEmailListRes, [this](const Bytes&) { return MailList(); });
    // Teach fixes one answer type, but MailBody chooses among three, so the rule is set directly
    // and the type added to `taught` by hand.
    peer.When(ReadEmailBodyReq).AnswerFrame([this](const Bytes& request) { return MailBody(request); });
    taught.push_back(static_cast<int32_t>(ReadEmailBodyReq));
    Teach(GetRankingReq, GetRankingRes, [this](const Bytes& request) {
        // An empty request looks for board -1, which gives empty text like any other board that
        // the test has not filled.
        const auto board = boards.find(request.empty() ? -1 : int{request[0]});
        return Utf8(board == boards.end() ? "" : Join(board->second, "\r\n"));
    });
    Teach(GetRoomStateReq, GetRoomStateRes, [this](const Bytes& request) { return MatchResult(request); });
    Teach(ReadAnnouncementReq, ReadAnnouncementRes, [this](const Bytes&) {
        ByteWriter writer;
        writer.Int32(static_cast<int32_t>(bulletins.size()));
        for (const Announcement& notice : bulletins) writer.Append(notice.Serialize());
        return writer.Data();
    });
    Teach(DailyQuestCheckStateReq, DailyQuestCheckStateRes, [this](const Bytes&) {
        constexpr int32_t Checked = 0;
        ByteWriter writer;
        writer.Int32(Checked);
        // No count precedes the pairs: two quests make 4 + 2 * 6 = 16 bytes, in order of id.
        for (const auto& [id, progress] : quests) writer.Int16(id).Int32(progress);
        return writer.Data();
    });
    // Only a quest that is done and not yet claimed gives its reward.
    Teach(CollectDailyQuestRewardReq, CollectDailyQuestRewardRes, [this](const Bytes& request) {
        constexpr int32_t Claimed = -1;
        ByteReader reader{request};
        const auto found = quests.find(reader.Int16());
        if (found == quests.end() || found->second == Claimed) return Utf8(No);
        // The mark takes the place of the progress, so the next quest list shows the claim as -1.
        found->second = Claimed;
        return Utf8(Ok);
    });
    Teach(ReadFirstPageReq, ReadFirstPageRes, [this](const Bytes& request) {
        constexpr int32_t NoSuchPicture = -1;
        const auto found = pictures.find(IdOf(request));
        if (found == pictures.end()) return ByteWriter{}.Int32(NoSuchPicture).Data();
        return ByteWriter{}.Int32(found->first).Int32(1).Int32(0).Append(found->second).Data();
    });
    Teach(GetLiveStreamingLinkReq, GetLiveStreamingLinkRes, [this](const Bytes&) {
        ByteWriter writer;
        for (const LiveStreamingInfo& room : liveRooms) writer.Append(Wire::Counted(AsText(room.Serialize())));
        return writer.Data();
    });
    // These two can leave a request without an answer, by returning NoFrame, which a rule made by
    // Teach cannot.
    peer.When(LoginAwardOnCheckStateReq).AnswerFrame([this](const Bytes& request) { return CountLogin(request); });
    peer.When(GetLoginAwardReq).AnswerFrame([this](const Bytes& request) { return ClaimLoginDay(request); });
    taught.push_back(static_cast<int32_t>(LoginAwardOnCheckStateReq));
    taught.push_back(static_cast<int32_t>(GetLoginAwardReq));
    Teach(CreateTreasureReq, CreateTreasureRes, [this](const Bytes&) {
        ++chestsGiven;
        return ByteWriter{}.UInt8(1).Int32(0).Data();
    });
}

// `refuses` is looked up when the request arrives, so a test can change it midway. A refused
// request never reaches `make` and so changes nothing in the containers.
void SocialPeer::Teach(ScriptedPeer::Type request, ScriptedPeer::Type answer, std::function<Bytes(const Bytes&)> make) {
    taught.push_back(request.number);
    peer.When(request).AnswerWith(
        answer, [this, request, make](const Bytes& payload) { return Refuses(request) ? Utf8(No) : make(payload); });
}

// Replaces the rule with an empty one: the peer still records the request but makes no answer. The
// type stays in Taught().
void SocialPeer::Silence(ScriptedPeer::Type request) {
    peer.When(request);
}

// The fourth field tells whether the player is online: an offline player 9, "Bo", gender 1, avatar
// 0 gives "9,Bo,1,-1,0" and a line end.
std::string SocialPeer::FriendLine(const Player& player) {
    return Format("{0},{1},{2},{3},{4}\r\n", player.id, player.name, player.gender, player.online ? "10.0.0.1" : "-1",
                  player.avatar);
}

Bytes SocialPeer::FriendList() const {
    std::string text;
    for (const Player& player : friends) text += FriendLine(player);
    return Utf8(text);
}

// Matches a part of the name, with case. An empty name finds everyone, and a player held in two
// lists comes twice.
Bytes SocialPeer::Search(const Bytes& name) const {
    std::string text;
    for (const auto* list : {&friends, &strangers, &requests}) {
        for (const Player& player : *list) {
            if (player.name.find(AsText(name)) != std::string::npos) text += FriendLine(player);
        }
    }
    return Utf8(text);
}

Bytes SocialPeer::Accept(int32_t id) {
    const auto found = std::ranges::find(requests, id, &Player::id);
    if (found == requests.end()) return Utf8(No);
    // Copied before the erase, which would leave `found` pointing at another request or past the
    // end.
    friends.push_back(*found);
    requests.erase(found);
    return Utf8(Ok);
}

// Ends a friendship, or refuses a request: the server has one operation for both.
Bytes SocialPeer::Delete(int32_t id) {
    // Two statements on purpose: joined by || in one expression, the second Drop would be skipped
    // whenever the first found a friend.
    const bool wasFriend = Drop(friends, id);
    const bool wasAsking = Drop(requests, id);
    return Utf8(wasFriend || wasAsking ? Ok : No);
}

Bytes SocialPeer::MailList() const {
    std::string text;
    for (const Mail& mail : mails) text += Format("{0}`{1}`{2}\n", mail.body.ID, mail.time, mail.body.Subject);
    return Utf8(text);
}

// A read, or with the flag set the collection of the attachments, which the server grants once.
ScriptedPeer::Frame SocialPeer::MailBody(const Bytes& request) {
    ByteReader reader{request};
    const int32_t id = reader.Int32();
    const bool collects = reader.Bool();
    const auto mail = std::ranges::find(mails, id, [](const Mail& held) { return held.body.ID; });
    if (mail == mails.end()) return {static_cast<int32_t>(ReadEmailBodyErrorRes), Utf8(No)};
    if (!collects) return {static_cast<int32_t>(ReadEmailBodyRes), mail->body.Serialize()};
    // Refusal goes by CollectingAttachments, not by the request type, which plain reads share. A
    // refused collection leaves `collected` as it was, so a later try can still succeed.
    const bool grants = !mail->collected && !refuses.contains(static_cast<int32_t>(CollectingAttachments));
    mail->collected = mail->collected || grants;
    return {static_cast<int32_t>(CollectingAttachments), Utf8(grants ? Ok : No)};
}

Bytes SocialPeer::MatchResult(const Bytes& request) const {
    const int32_t roomId = IdOf(request);
    const auto match = std::ranges::find(matches, roomId, &Match::roomId);
    // An unknown room and a match still running get the same answer.
    if (match == matches.end() || !match->hasEnded) return Utf8("NotFinish");
    // The result is fixed but for the id that opens the last line: with `me` 7 it starts
    // "7:1_2_0".
    return Utf8(Format("R:2\n1:0_0_0_2.5_p1_120_30\n{0}:1_2_0_0.5_me_40_10\n", me));
}

namespace {

// The kinds of login calendar that the peer keeps.
constexpr uint8_t FirstDays = 0, DatedEvent = 1;

}  // namespace

// [date][days logged in][claimed days], and for the dated event its length.
Bytes SocialPeer::LoginEventBytes(const LoginEvent& event, uint8_t kind) {
    ByteWriter writer;
    writer.Date(event.counted).Int32(event.loginDays).Int32(event.claimedDays);
    // One byte holds the length, so a dated event can have at most 255 days.
    if (kind == DatedEvent) writer.UInt8(static_cast<uint8_t>(event.days));
    return writer.Data();
}

// Points at the member itself, so that changes last. Null means an unknown kind, or first days
// that are not set, and both callers then send nothing.
SocialPeer::LoginEvent* SocialPeer::CalendarOf(uint8_t kind) {
    if (kind == DatedEvent) return &loginEvent;
    return kind == FirstDays && firstDays ? &*firstDays : nullptr;
}

// One more day counts on a date after the last one that counted, up to the calendar's length.
ScriptedPeer::Frame SocialPeer::CountLogin(const Bytes& request) {
    LoginEvent* event = request.empty() ? nullptr : CalendarOf(request[0]);
    if (!event) return {ScriptedPeer::NoFrame, {}};
    const DateTime now = DateTime::Now();
    // The first login counts whatever `counted` holds. With 3 of 7 days, last counted yesterday at
    // 23:50, a login at 00:10 makes 4 and another today leaves 4. A missed day resets nothing.
    if (event->loginDays < event->days && (event->loginDays == 0 || event->counted.Date() < now.Date())) {
        ++event->loginDays;
        event->counted = now;
    }
    return {static_cast<int32_t>(LoginAwardOnCheckStateRes),
            ByteWriter{}.UInt8(request[0]).Append(LoginEventBytes(*event, request[0])).Data()};
}

// A day that has been reached and is not claimed yet is claimed once.
ScriptedPeer::Frame SocialPeer::ClaimLoginDay(const Bytes& request) {
    ByteReader reader{request};
    // A whole request is a kind byte and an Int32 day, five bytes. A shorter one gets no answer,
    // and the kind set here is then not used.
    const uint8_t kind = request.size() < 5 ? DatedEvent : reader.UInt8();
    LoginEvent* event = request.size() < 5 ? nullptr : CalendarOf(kind);
    if (!event) return {ScriptedPeer::NoFrame, {}};
    const int32_t day = reader.Int32();
    // Days count from 0: with `loginDays` 3 and `claimedDays` 5 (bits 0 and 2), only day 1 is
    // open. The range is tested before the shift, which must not get a negative day. The mask has
    // 32 bits, so `loginDays` must not pass 32.
    const bool open =
        !Refuses(GetLoginAwardReq) && day >= 0 && day < event->loginDays && (event->claimedDays & (1 << day)) == 0;
    if (open) {
        event->claimedDays |= 1 << day;
        // Called after the bit is set and before the answer is built. It must not clear
        // `firstDays`, because `event` points into it and is read below.
        if (kind == FirstDays && onFirstDayClaimed) onFirstDayClaimed(day);
    }
    return {static_cast<int32_t>(GetLoginAwardRes), ByteWriter{}
                                                        .UInt8(kind)
                                                        .Append(Wire::Counted(open ? Ok : "faild"))
                                                        .Append(LoginEventBytes(*event, kind))
                                                        .Data()};
}
