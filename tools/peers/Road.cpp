#include "peers/Road.h"

#include <fmt/core.h>
#include <algorithm>
#include <fstream>

#include "support/MatchPeer.h"
#include "support/RoomUdpPeer.h"

Acquaintance::Acquaintance(BackendPeer& first, BackendPeer& second) : first(first), second(second) {
    first.Social().strangers.push_back(AsPlayer(second.Record()));
    second.Social().strangers.push_back(AsPlayer(first.Record()));
}

SocialPeer::Player Acquaintance::AsPlayer(const Net_PlayerData& record) {
    return {record.PID, record.PName, record.Gender, true, record.Portrait};
}

void Acquaintance::Step() {
    CarryRequests(first, second, firstAsked);
    CarryRequests(second, first, secondAsked);
    CarryFriendship(first, second);
    CarryFriendship(second, first);
}

void Acquaintance::CarryRequests(BackendPeer& from, BackendPeer& to, size_t& seen) {
    const std::vector<int32_t>& asked = from.Social().asked;
    for (; seen < asked.size(); ++seen) {
        if (asked[seen] != to.Record().PID) continue;
        SocialPeer& social = to.Social();
        const int32_t asker = from.Record().PID;
        const auto known = [asker](const std::vector<SocialPeer::Player>& list) {
            return std::ranges::find(list, asker, &SocialPeer::Player::id) != list.end();
        };
        if (!known(social.requests) && !known(social.friends)) to.HandInFriendRequest(AsPlayer(from.Record()));
    }
}

// A friend that `from` accepted (or kept) who does not have `from` among its friends yet gets it there.
void Acquaintance::CarryFriendship(BackendPeer& from, BackendPeer& to) {
    const int32_t other = to.Record().PID, me = from.Record().PID;
    std::vector<SocialPeer::Player>& mine = from.Social().friends;
    std::vector<SocialPeer::Player>& theirs = to.Social().friends;
    const bool hasOther = std::ranges::find(mine, other, &SocialPeer::Player::id) != mine.end();
    const bool hasMe = std::ranges::find(theirs, me, &SocialPeer::Player::id) != theirs.end();
    if (!hasOther || hasMe) return;
    theirs.push_back(AsPlayer(from.Record()));
    std::erase_if(to.Social().requests, [me](const SocialPeer::Player& player) { return player.id == me; });
    std::erase_if(to.Social().strangers, [me](const SocialPeer::Player& player) { return player.id == me; });
    std::erase_if(from.Social().strangers, [other](const SocialPeer::Player& player) { return player.id == other; });
}

LinkCutter::LinkCutter(std::vector<Link> links, int count, uint32_t seed, double from, double to)
    : links(std::move(links)), windowEnd(std::max(from, to)), random(seed) {
    std::uniform_real_distribution<double> when{from, std::max(from, to)};
    for (int index = 0; index < count; ++index) moments.push_back(when(random));
    std::ranges::sort(moments, std::greater{});
}

// A moment at which no link can be cut waits for one that can, up to 25 s past the end of the window, so
// that a moment late in the window still finds a link that is busy just then. Every link is looked
// at on every step, so that what it carried between the moments counts.
void LinkCutter::Step(double secondsSinceStart) {
    std::vector<Link*> up;
    for (Link& link : links) {
        if (link.isUp()) up.push_back(&link);
    }
    while (!moments.empty() && moments.back() <= secondsSinceStart) {
        constexpr double LateSeconds = 25;
        if (up.empty() && secondsSinceStart <= windowEnd + LateSeconds) return;
        moments.pop_back();
        if (up.empty()) {
            fmt::print("{:.1f} s: no link could be cut\n", secondsSinceStart);
            continue;
        }
        const auto index = std::uniform_int_distribution<size_t>{0, up.size() - 1}(random);
        Link& chosen = *up[index];
        fmt::print("{:.1f} s: cut {}\n", secondsSinceStart, chosen.name);
        std::fflush(stdout);
        chosen.cut();
        up.erase(up.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

ByteCutter::ByteCutter(std::vector<ScriptedPeer*> peers, int count, uint32_t seed, int spread,
                       std::optional<int32_t> answerType)
    : peers(std::move(peers)), left(count), spread(std::max(spread, 1)), answerType(answerType), random(seed) {
    ArmNext();
}

void ByteCutter::ArmNext() {
    armed = nullptr;
    if (left <= 0 || peers.empty()) return;
    --left;
    armedPeer = std::uniform_int_distribution<int>{0, static_cast<int>(peers.size()) - 1}(random);
    armed = peers[static_cast<size_t>(armedPeer)];
    const bool isRequest = std::uniform_int_distribution<int>{0, 1}(random) == 0 && !answerType;
    const int64_t frame = std::uniform_int_distribution<int64_t>{0, spread - 1}(random);
    // Most frames are short: a byte within the first few dozen falls in the header, the payload or at the last byte.
    const int64_t byte = std::uniform_int_distribution<int64_t>{0, 47}(random);
    landedBefore = armed->LandedCuts().size();
    std::optional<ScriptedPeer::Type> type;
    if (answerType) type = *answerType;
    armed->CutAt({isRequest ? ScriptedPeer::Way::In : ScriptedPeer::Way::Out, frame, byte, type});
}

void ByteCutter::Step(double secondsSinceStart) {
    if (!armed || armed->LandedCuts().size() == landedBefore) return;
    const ScriptedPeer::LandedCut& cut = armed->LandedCuts().back();
    const bool isRequest = cut.way == ScriptedPeer::Way::In;
    const std::string type = cut.type == ScriptedPeer::KeyExchange ? "the key exchange" : fmt::format("{}", cut.type);
    fmt::print("{:.1f} s: cut backend {} at byte {} of {} of type {} ({} bytes)\n", secondsSinceStart, armedPeer + 1,
               cut.byte, isRequest ? "a request" : "an answer", type, cut.length);
    std::fflush(stdout);
    ArmNext();
}

void ByteCutter::Report() const {
    for (size_t index = 0; index < peers.size(); ++index) {
        fmt::print("backend {} carried {} requests\n", index + 1, peers[index]->Frames().size());
    }
    if (armed) fmt::print("a cut of backend {} never landed\n", armedPeer + 1);
    std::fflush(stdout);
}

MatchByteCutter::MatchByteCutter(MatchPeer& match, uint32_t seed) : match(match) {
    // The requests and answers of each part: the search's queueing; the line-up, the player's confirmation, its echo
    // and everybody's. A cut at the pick is left to the matchmaking tests: a quick match whose link is lost there goes
    // on as a match against bots on the device, which the road's match of two games cannot follow.
    struct Part {
        const char* name;
        std::vector<int32_t> requests, answers;
    };
    constexpr int32_t ClientMatchReq = 36, ClientMatchRes = 37, ClientConfirmRes = 38, AIGameConfigRes = 254,
                      IAmConfirm = 39, IAmConfirmRes = 221, AllConfirmRes = 41;
    // The line-up comes as one message or the other: with the bots that fill the seats of a road's match of two games,
    // unless stand-ins take those seats, and with the players alone otherwise.
    const int32_t lineUp = match.fillsWithBots && !match.fillsWithStandIns ? AIGameConfigRes : ClientConfirmRes;
    const Part parts[] = {
        {"the search", {ClientMatchReq}, {ClientMatchRes}},
        {"the confirmation", {IAmConfirm}, {lineUp, IAmConfirmRes, AllConfirmRes}},
    };
    std::mt19937 random{seed};
    const auto pick = [&random](size_t count) { return std::uniform_int_distribution<size_t>{0, count - 1}(random); };
    client = pick(2);
    const Part& chosen = parts[pick(std::size(parts))];
    part = chosen.name;
    const bool isRequest = pick(2) == 0;
    const std::vector<int32_t>& types = isRequest ? chosen.requests : chosen.answers;
    const int32_t type = types[pick(types.size())];
    const auto byte = static_cast<int64_t>(pick(24));  // Their frames are short.
    landedBefore = match.LandedCuts().size();
    match.CutAt({isRequest ? PeerWire::Way::In : PeerWire::Way::Out, 0, byte, type}, client);
}

void MatchByteCutter::Step(double secondsSinceStart) {
    if (landed || match.LandedCuts().size() == landedBefore) return;
    landed = true;
    const PeerWire::LandedCut& cut = match.LandedCuts().back();
    fmt::print("{:.1f} s: cut match link {} in {} at byte {} of {} of type {} ({} bytes)\n", secondsSinceStart,
               client + 1, part, cut.byte, cut.way == PeerWire::Way::In ? "a request" : "an answer", cut.type,
               cut.length);
    std::fflush(stdout);
}

void MatchByteCutter::Report() const {
    if (!landed) fmt::print("a cut of match link {} in {} never landed\n", client + 1, part);
    std::fflush(stdout);
}

namespace {

// The honour that a ranked match brings, counted from the player's settlement line as the game's result counts it:
// points for staying and for winning, the match's points beyond those (100 at most), and for the hunter a bonus for
// each chicken group of the settlement.
int RankedHonour(bool hunter, bool won, float mvpPoint, int chickenGroups) {
    constexpr int StayingPoints = 5, WinnerPoints = 20, PointsPerChickenGroup = 20, MostMvpPoints = 100;
    const int winner = won ? WinnerPoints : 0;
    const int beyond = std::clamp(static_cast<int>(mvpPoint) - StayingPoints - winner, 0, MostMvpPoints);
    return StayingPoints + winner + beyond + (hunter ? PointsPerChickenGroup * chickenGroups : 0);
}

}  // namespace

void SettlementDesk::Step() {
    if (match.settledMatches == seen) return;
    seen = match.settledMatches;
    const std::vector<int> caught = match.Caught();
    const auto chickensCaught = static_cast<size_t>(caught.size());
    const int chickenGroups = match.ChickenGroups();
    std::vector<BackendPeer::SettledPlayer> players;
    for (const MatchPeer::Seat& seat : match.AllSeats()) {
        BackendPeer::SettledPlayer player;
        player.netId = seat.netId;
        for (const BackendPeer* backend : backends) {
            if (backend->Record().PName == seat.name) player.netId = backend->Record().PID;
        }
        player.side = seat.side == 0 ? 0 : 1;
        player.charId = seat.charId;
        player.name = seat.name;
        // As MatchPeer::Settle pays.
        const bool isCaught = std::ranges::find(caught, seat.netId) != caught.end();
        if (seat.side == 0) {
            player.won = chickensCaught * 2 > match.AllSeats().size() - 1;
        } else {
            player.won = !isCaught;
        }
        player.coin = match.Payout(seat, caught);
        player.mvpPoint = 5;
        player.honour = RankedHonour(seat.side == 0, player.won, player.mvpPoint, chickenGroups);
        player.score = player.coin;
        players.push_back(player);
    }
    constexpr uint8_t RankedKind = 1;
    const bool ranked = match.settledKind == RankedKind;
    for (BackendPeer* backend : backends) backend->RecordMatch(match.roomId, players, ranked);
    fmt::print("settled room {} ranked {} chicken groups {}\n", match.roomId, ranked ? 1 : 0, chickenGroups);
    std::fflush(stdout);
    ++match.roomId;
}

void FillRoomSearch(MatchPeer& match, const std::vector<size_t>& searchers) {
    const MatchPeer::PeerRoom* room = searchers.empty() ? nullptr : match.RoomOf(searchers.front());
    if (!room) return;
    int hunters = 0, chickens = 0;
    for (const size_t searcher : searchers) (match.ClientAt(searcher).seat.side == 0 ? hunters : chickens)++;
    constexpr int Chickens = 4;
    struct Stranger {
        int netId;
        const char* name;
    };
    constexpr Stranger Hunter{3101, "Fox"};
    constexpr Stranger Flock[] = {{3102, "Eve"}, {3103, "Ada"}, {3104, "Ivy"}, {3105, "Bea"}};
    // The match takes the first room's number, under which the line-up names it, the backend books it and the games
    // ask for its record.
    match.roomId = room->id;
    match.roomOpponents.clear();
    if (hunters == 0) match.roomOpponents.push_back({Hunter.netId, 0, 0, Hunter.name, 1});
    for (int index = 0; chickens < Chickens; ++chickens, ++index) {
        const Stranger& one = Flock[index];
        match.roomOpponents.push_back({one.netId, 1, static_cast<int16_t>(index + 1), one.name, 2});
    }
}

void RoomIntroductions::Step() {
    for (const MatchPeer::PeerRoom& room : match.rooms) {
        for (const size_t to : room.members) {
            for (const size_t about : room.members) {
                const int32_t toId = match.ClientAt(to).netId, aboutId = match.ClientAt(about).netId;
                if (to == about || told.contains({toId, aboutId})) continue;
                if (!udp.EndPointOf(toId) || !udp.EndPointOf(aboutId)) continue;
                udp.Announce(toId, aboutId);
                told.insert({toId, aboutId});
            }
        }
    }
}

// A fresh connection is not quiet before it has carried its first frame, which answers the greeting and comes with
// the sign-in: a cut in between would be one of the handshake, not of a link at rest.
bool QuietLink::IsQuiet(double secondsSinceStart) {
    if (peer.ConnectionCount() != connectionsSeen) {
        connectionsSeen = peer.ConnectionCount();
        framesBeforeConnection = peer.Frames().size();
        lastFrameAt = secondsSinceStart;
    }
    if (peer.Frames().size() != framesSeen) {
        framesSeen = peer.Frames().size();
        lastFrameAt = secondsSinceStart;
    }
    const bool hasCarried = peer.Frames().size() > framesBeforeConnection;
    return peer.IsConnected() && hasCarried && secondsSinceStart - lastFrameAt >= QuietSeconds;
}

void WriteLedger(const std::vector<const BackendPeer*>& backends, const std::string& path) {
    std::ofstream ledger{path};
    for (const BackendPeer* backend : backends) {
        for (const BackendPeer::BookedRoom& booked : backend->BookedRooms()) {
            ledger << fmt::format("settled {} room {} coins {} ranked {} won {}\n", backend->Record().PID, booked.room,
                                  booked.coin, booked.ranked ? 1 : 0, backend->WonRoom(booked.room) ? 1 : 0);
        }
        for (const BackendPeer::RoomQuestion& question : backend->RoomQuestions()) {
            ledger << fmt::format("asked {} room {} answer {} reloaded {}\n", backend->Record().PID, question.room,
                                  question.answered ? "record" : "unfinished", question.reloaded ? 1 : 0);
        }
        for (const BackendPeer::Grant& grant : backend->Grants()) {
            ledger << fmt::format("granted {} {} {} {} {}\n", backend->Record().PID, grant.source, grant.step,
                                  grant.goods, grant.value);
        }
        for (const BackendPeer::Booking& booking : backend->Bookings()) {
            ledger << fmt::format("booked {} coins {} points {} won {} ranked {}\n", backend->Record().PID,
                                  booking.coin, booking.mvpPoint, booking.winOrLose, booking.rankingType);
        }
    }
    for (const BackendPeer* backend : backends) {
        ledger << fmt::format("coins {} {}\n", backend->Record().PID, backend->Record().Coin);
    }
    // The name and the lobby's guides done, as the record holds them.
    for (const BackendPeer* backend : backends) {
        ledger << fmt::format("name {} {}\n", backend->Record().PID, backend->Record().PName);
        ledger << fmt::format("guides {} {}\n", backend->Record().PID, backend->Guides());
    }
    // The level as the lobby shows it, from 1, and the experience within it.
    for (const BackendPeer* backend : backends) {
        ledger << fmt::format("level {} {} exp {}\n", backend->Record().PID, backend->Level().level + 1,
                              backend->Level().exp);
    }
    // The ranked record of each player that chose a side, and the season's score.
    for (const BackendPeer* backend : backends) {
        const Season::UserDivisionInfo& standing = backend->Standing();
        if (!standing.IsSelectedGroup()) continue;
        ledger << fmt::format("ranked {} season {} side {} division {} stars {} honour {} games {} won {}\n",
                              backend->Record().PID, standing.season, standing.group, standing.divisionID,
                              standing.star, standing.honourPt, standing.gameCnt, standing.winnerCnt);
    }
    for (const BackendPeer* backend : backends) {
        ledger << fmt::format("season hunters {} chickens {} player {}\n", backend->HunterScore(),
                              backend->ChickenScore(), backend->Record().PID);
    }
}
