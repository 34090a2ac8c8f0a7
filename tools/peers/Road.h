#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "peers/BackendPeer.h"
#include "support/ScriptedPeer.h"

class MatchPeer;
class RoomUdpPeer;

// Two players, each with a backend of their own, that know of each other: each finds the other by name, a friend
// request from one waits in the other's list of requests, and a friendship that one accepts holds for both.
class Acquaintance {
public:
    Acquaintance(BackendPeer& first, BackendPeer& second);
    // Carries over what either client changed since the last call.
    void Step();

private:
    static SocialPeer::Player AsPlayer(const Net_PlayerData& record);
    void CarryRequests(BackendPeer& from, BackendPeer& to, size_t& seen);
    static void CarryFriendship(BackendPeer& from, BackendPeer& to);

    BackendPeer &first, &second;
    size_t firstAsked = 0, secondAsked = 0;
};

// Cuts the links at seeded random moments: a backend's connection, or a client's connection to the match server.
// A link is cut only while it can be without a request in flight, which the client could only give up on: a backend
// link once it has been quiet for a moment, a match link while its client plays. Each cut is announced on standard
// output with the time since the start.
class LinkCutter {
public:
    struct Link {
        std::string name;
        std::function<bool()> isUp;
        std::function<void()> cut;
    };

    // `count` moments between `from` and `to` seconds after the start; one that finds no link to cut waits for one,
    // up to a few seconds past `to`.
    LinkCutter(std::vector<Link> links, int count, uint32_t seed, double from, double to);
    void Step(double secondsSinceStart);

private:
    std::vector<Link> links;
    std::vector<double> moments;  // Still to come, soonest last.
    double windowEnd = 0;
    std::mt19937 random;
};

// Cuts the backends' links at seeded places, each at one byte of a request or an answer, of the key exchange and the
// sign-in too: the first falls a seeded number of frames of its way, fewer than `spread`, after the start, each later
// one as far after the last one landed. Each cut is announced on standard output once it has landed, with the time
// since the start, the frame's type and length and the byte. On stopping, `Report` prints how many frames each backend
// carried each way, which tells the spread that covers a run.
class ByteCutter {
public:
    // With `answerType`, each cut falls in an answer of that type, the spread counting those alone.
    ByteCutter(std::vector<ScriptedPeer*> peers, int count, uint32_t seed, int spread,
               std::optional<int32_t> answerType = std::nullopt);
    void Step(double secondsSinceStart);
    void Report() const;

private:
    void ArmNext();

    std::vector<ScriptedPeer*> peers;
    int left = 0;
    int spread = 1;
    std::optional<int32_t> answerType;
    std::mt19937 random;
    ScriptedPeer* armed = nullptr;
    size_t landedBefore = 0;
    int armedPeer = 0;
};

// Cuts a client's link to the match server once, at one byte of a request or an answer of the first quick match's
// search ("Finding Players"), its confirmation ("Match Found!") or its pick, as the seed chooses: the client, the
// part, the way, the message and the byte. The cut is announced on standard output once it has landed, as
// ByteCutter's are.
class MatchByteCutter {
public:
    MatchByteCutter(MatchPeer& match, uint32_t seed);
    void Step(double secondsSinceStart);
    void Report() const;

private:
    MatchPeer& match;
    size_t client = 0;
    const char* part = "";
    size_t landedBefore = 0;
    bool landed = false;
};

// Hands each match that the match server settled to the backends, as the real servers share it: each player's
// line, with the coins that the settlement gave, under the players' own ids. The next match gets a room id of its own.
// Each settlement is announced on standard output with its room, whether it was ranked and its chicken groups.
class SettlementDesk {
public:
    SettlementDesk(MatchPeer& match, std::vector<BackendPeer*> backends)
        : match(match), backends(std::move(backends)) {}
    void Step();

private:
    MatchPeer& match;
    std::vector<BackendPeer*> backends;
    uint32_t seen = 0;
};

// Seats players whom no client stands for in the places that the searchers leave open, a hunter and four chickens in
// all, once a room's search has its players: the members of a room's game, or the players of the ranked rooms whose
// searches the match server gathered. The match is then made at once. They stand where they start; the match server
// settles the match after its time.
void FillRoomSearch(MatchPeer& match, const std::vector<size_t>& searchers);

// Tells the members of each room over UDP where the others' room channels are, once the room's UDP side has heard
// from both, so that their chat can go straight from one to the other.
class RoomIntroductions {
public:
    RoomIntroductions(MatchPeer& match, RoomUdpPeer& udp) : match(match), udp(udp) {}
    void Step();

private:
    MatchPeer& match;
    RoomUdpPeer& udp;
    std::set<std::pair<int32_t, int32_t>> told;  // To whom, about whom.
};

// Whether a backend's connection is up and has carried nothing for a while.
class QuietLink {
public:
    explicit QuietLink(const ScriptedPeer& peer) : peer(peer) {}
    bool IsQuiet(double secondsSinceStart);

private:
    static constexpr double QuietSeconds = 0.5;
    const ScriptedPeer& peer;
    size_t framesSeen = 0;
    int connectionsSeen = 0;
    size_t framesBeforeConnection = 0;  // Of the connections before the one that is up.
    double lastFrameAt = 0;
};

// Writes what each backend's player booked: a "settled PLAYER room R coins C ranked K won W" line for each match of
// the match server, a "booked PLAYER coins C points P won W ranked R" line for each result of a match that the game
// hosted, an "asked PLAYER room R answer record|unfinished reloaded 0|1" line for each question the game asked about a
// room's result (whether the game reloaded the player's record right after the match's record), a "granted PLAYER
// SOURCE STEP GOODS VALUE" line for each reward granted outside a match (the first-days gift of a day, a chest put into
// a slot, a daily box or a chest opened, a level's reward, a quest's), then one "coins PLAYER TOTAL" line a player, a
// "name PLAYER NAME" and a "guides PLAYER MASK" line a player (the lobby's guides done, a bit each), one "level PLAYER
// L exp E" line a player (the level as the lobby shows it and the experience within it, with what the booked matches
// brought), a "ranked PLAYER ..." line with the ranked record of each player who chose a side for the season, and a
// "season hunters H chickens C player PLAYER" line with the season's score as each player's backend holds it.
void WriteLedger(const std::vector<const BackendPeer*>& backends, const std::string& path);
