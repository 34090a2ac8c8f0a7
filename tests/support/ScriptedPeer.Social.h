#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/records/NewsRecords.h"
#include "support/ScriptedPeer.h"

// The backend's social side, with a memory: friends, the requests that wait for the player, other players to find,
// a mailbox whose attachments can be collected once, the leaderboards and the results of matches that the player
// left. What the client changes stays changed for as long as the peer lives, across the client's restarts.
//
//     SocialPeer social{peer, 7};
//     social.friends.push_back({9, "Bo", 1, true});
//     social.refuses = {DBMsgType::AcceptFriendRequestReq};
class SocialPeer {
public:
    struct Player {
        int32_t id = 0;
        std::string name;
        int gender = 0;
        bool online = false;
        int avatar = 0;
    };

    struct Mail {
        T_MailBox body;
        std::string time = "2026-12-28";
        bool collected = false;
    };

    // A match that the player left: its result, once it has ended.
    struct Match {
        int32_t roomId = 0;
        bool hasEnded = false;
    };

    // `me` is the player's id, which the match results name.
    SocialPeer(ScriptedPeer& peer, int32_t me);

    // Answers these with "no", or for lists with nothing, as a busy server does.
    std::set<int32_t> refuses;
    // Leaves these unanswered.
    void Silence(ScriptedPeer::Type request);
    // The request types that it answers.
    const std::vector<int32_t>& Taught() const { return taught; }

    std::vector<Player> friends, requests, strangers;
    std::vector<Mail> mails;
    std::vector<Match> matches;
    // Each "account,score,name" line of a board, best first.
    std::map<int, std::vector<std::string>> boards;
    // One a language (simplified Chinese, English, traditional Chinese) for each notice: its first line is its title.
    std::vector<Announcement> bulletins;
    std::vector<LiveStreamingInfo> liveRooms;
    // The progress of each weekly quest by its id; a claimed one stands at -1.
    std::map<int16_t, int32_t> quests;
    // The files of the pictures that notices name, sent in one part each.
    std::map<int32_t, Bytes> pictures;
    // A dated login event of this many days that the player has logged in on `loginDays` of; a set bit of `claimedDays`
    // is a claimed day.
    struct LoginEvent {
        int days = 7;
        int loginDays = 0;
        int32_t claimedDays = 0;
        DateTime counted;  // The last login that counted.
    } loginEvent;
    // The first-days calendar of a new account, which counts its days and claims as the dated event does; left
    // unanswered while there is none. `onFirstDayClaimed` hears of each day claimed, once, to grant its reward.
    std::optional<LoginEvent> firstDays;
    std::function<void(int day)> onFirstDayClaimed;
    // Players that the client asked to befriend.
    std::vector<int32_t> asked;
    int chestsGiven = 0;

private:
    void TeachFriends();
    void TeachLobby();
    void Teach(ScriptedPeer::Type request, ScriptedPeer::Type answer, std::function<Bytes(const Bytes&)> make);
    bool Refuses(ScriptedPeer::Type request) const { return refuses.contains(request.number); }
    static std::string FriendLine(const Player& player);
    Bytes FriendList() const;
    Bytes Search(const Bytes& name) const;
    Bytes Accept(int32_t id);
    Bytes Delete(int32_t id);
    Bytes MailList() const;
    ScriptedPeer::Frame MailBody(const Bytes& request);
    Bytes MatchResult(const Bytes& request) const;
    ScriptedPeer::Frame CountLogin(const Bytes& request);
    ScriptedPeer::Frame ClaimLoginDay(const Bytes& request);
    static Bytes LoginEventBytes(const LoginEvent& event, uint8_t kind);
    LoginEvent* CalendarOf(uint8_t kind);

    ScriptedPeer& peer;
    int32_t me;
    std::vector<int32_t> taught;
};
