// The match peer's side of a running match when it plays the server for a program or a whole-match test: it confirms
// the requests that need no judging to every client, opens the gears that chickens work at, and ends the match.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "drive/game/MatchDone.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/MatchPeer.h"

namespace {

// The numbers that it speaks, written out here rather than taken from the client.
namespace Msg {
// 58 stands for both the request to open a gear and its answer, so which of the two a message is
// depends on who sent it.
constexpr int32_t OpenGearReq = 58, GearFinishRes = 59, CancelOpenGearReq = 60, CancelOpenGearRes = 61,
                  UpdateGearProgress = 62, OpenGearRes = 58, GetSnapshotReq = 143, GetSnapshotRes = 144,
                  PlayerMoveReq = 9, GameSettle = 223, AI_OpenGearReq = 280, AI_CancelOpenGearReq = 279,
                  AI_GetSnapshotReq = 291;
}

// A fresh gear needs ten steps from 100 to 0. The step is the same however many chickens work at
// it.
constexpr float GearHp = 100, GearStep = 10;
constexpr int64_t GearStepMs = 1000;

// A request whose answer is its own payload, or a part of it, maybe with the asker's id in front.
struct Echo {
    int32_t request, answer;
    bool withAsker;             // The player's id goes in front.
    // The skip comes before the keep. With 4 and 8, as in the row for 265, a payload of 12 bytes
    // gives its bytes 4 to 11.
    size_t skip = 0, keep = 0;  // Leaves out the first `skip` bytes, and keeps at most `keep` (0 all).
    bool withTime = false;      // The server's clock goes after.
};

// The requests that it answers with their own bytes: the character skills, the hunter's breaks and rushes, the
// chickens' reveals, rescues, escapes and boxes, the super-opening of gears and the repair of obstacles.
constexpr Echo Echoes[] = {
    {145, 146, true},
    {269, 146, false},
    {217, 218, false},
    {267, 218, false},
    {188, 189, false},
    {199, 200, false, 0, 8},
    {265, 200, false, 4, 8},
    {201, 202, false},
    {264, 202, false},
    {204, 205, false},
    {206, 207, false},
    {208, 209, false},
    {210, 211, false},
    {212, 213, false},
    {214, 215, false, 0, 4},
    {260, 215, false, 0, 4},
    {225, 226, true, 1, 0, true},
    {259, 226, false, 0, 4, true},
    {227, 228, true, 1, 0, true},
    {258, 228, false, 0, 4, true},
    {47, 48, false, 0, 4},
    {219, 220, false, 0, 5},
    {124, 125, true, 1},
    {270, 125, false, 0, 4},
    {98, 99, false, 0, 8},
    {51, 52, true, 1, 0, true},
    {283, 52, false, 0, 4, true},
    {66, 67, false, 0, 9, true},
    {68, 69, false, 0, 9},
    {72, 73, false, 0, 4},
    {96, 97, false, 0, 8},
    {112, 113, true, 1},
    {273, 113, false},
    {100, 101, false, 0, 8, true},
    {120, 121, false, 0, 8, true},
    {272, 121, false, 0, 8, true},
    {122, 123, false, 0, 9},
    {271, 123, false, 0, 9},
};

}  // namespace

// ---- What needs the server's judgement: a plain one, from where each player last moved. ----

namespace {

namespace Ask {
// The dog requests 163, 165, 167 and 169 have no answer named here, because AnswerPets answers
// them under their own number plus one. EscapeReq, DestoryBlockReq, AttackBoxReq and the two
// charge requests go through the echo table, and Note uses these names to keep what they change.
constexpr int32_t ZarnAttackReq = 45, AI_ZarnAttackReq = 255, ZarnAttackRes = 46, ExecutionStartReq = 63,
                  AI_ExecutionStartReq = 278, ExecutionStartRes = 64, UpdateExecutionValue = 65, LayEggReq = 49,
                  AI_LayEggReq = 284, LayEggRes = 50, TreadOnEgg = 198, HealingReq = 53, AI_HealingReq = 282,
                  HealingRes = 54, HealingStopReq = 55, HealingStopRes = 56, HealingFinishRes = 57,
                  HealingInProgressRes = 74, FinishHelpReq = 70, FinishHelpRes = 71, EscapeReq = 72,
                  DestoryBlockReq = 47, AttackBoxReq = 98, FinishSuperOpenGearReq = 102, FinishSuperOpenGearRes = 103,
                  CreateBirdReq = 89, CreateBirdRes = 90, BirdChaseRes = 91, BirdDeathRes = 92, CreateTrapReq = 93,
                  CreateTrapRes = 94, TrapRes = 95, CreateDogReq = 161, CreateDogRes = 162, DogBeginPursuitReq = 163,
                  DogBeginCaptureReq = 165, DogBeginBackReq = 167, DogBeAtkReq = 169, DogMoveReq = 171,
                  DogMoveRes = 172, SyncDogHPRes = 174, ShootingReq = 151, AI_ShootingReq = 268, ShootingRes = 152,
                  GetABombReq = 247, AI_GetABombReq = 256, GetABombRes = 248, DropBombReq = 242, AI_DropBombReq = 257,
                  DropBombRes = 243, ZarnHitBombReq = 249, AI_ZarnHitBombReq = 288, ZarnHitBombRes = 244,
                  ZarnRushHitBombReq = 250, AI_ZarnRushHitBombReq = 287, ZarnRushHitBombRes = 251, BombExplodeRes = 245,
                  SMSReq = 83, SMSRes = 84, SkillInitReq = 190, SkillInitRes = 191, BeginSpellReq = 192,
                  AbortSpellReq = 193, OnStartSpellEvent = 194, OnAbortSpellEvent = 195, OnStartTriggerEvent = 196,
                  OnEndTriggerEvent = 197, ChangeCharIdRes = 44, DantiChargeReq = 201, AI_DantiChargeReq = 264,
                  DantiChargeHit = 203;
}

// These are distances on the ground, in the units that the players' moves report.
constexpr float Reach = 3, ShotRange = 12, Trodden = 1, Sprung = 1, BirdSight = 8, BlastRadius = 4, RushReach = 2;
// A bomb that goes off this near a gear takes that much off what is left of it.
constexpr float GearBlastReach = 5, GearBlast = 34;
// A hook lasts 30 ticks of a second each, and a cure takes four ticks of 25. A spell triggers 1
// second after it starts and ends 5 seconds after that. The cooling time is sent to the clients
// but holds back no cast here.
constexpr float HookSeconds = 30, CureStep = 25, SpellCast = 1, SpellLasts = 5, SpellCools = 20;
// The game reads a hooked chicken's cooking as what is left of 100; the server counts it in seconds.
constexpr float HookAmountOf(float secondsLeft) {
    // 30 seconds left read as 100 and 15 as 50, so each second on the hook costs about 3.3.
    return secondsLeft * 100 / HookSeconds;
}
constexpr int64_t BirdLifeMs = 20'000, FuseMs = 5'000, PileEmptyMs = 15'000;
constexpr int64_t RushLastsMs = 2'000;  // A charge runs for a second and a half; one that the client never ends stops.
constexpr float GearFull = 100;

// What each level of the hunter's gear repair gives back to a gear, by skill id.
std::optional<int32_t> RepairOf(int skill) {
    // Any other skill gives no value, and that is how BeginSpellReq tells a gear repair from the
    // spells whose extra numbers it passes on unchanged.
    constexpr std::pair<int, int32_t> Repairs[] = {{15, 20}, {16, 30}, {17, 40}};
    const auto found = std::ranges::find(Repairs, skill, &std::pair<int, int32_t>::first);
    if (found == std::end(Repairs)) return std::nullopt;
    return found->second;
}

float Distance(const std::array<float, 2>& a, const std::array<float, 2>& b) {
    // The two numbers are the ground coordinates. Height plays no part, so things on different
    // floors count as near when one is above the other.
    return std::hypot(a[0] - b[0], a[1] - b[1]);
}

// From a point to the nearest point of the way from `from` to `to`: a fast runner passes what lies between his moves.
float DistanceFromWay(const std::array<float, 2>& point, const std::array<float, 2>& from,
                      const std::array<float, 2>& to) {
    // `length` is the square of the way's length, which saves a root. For the way from (0, 0) to
    // (4, 0) and the point (2, 1) it is 16, `along` is 8 / 16 = 0.5, the nearest point is (2, 0)
    // and the result is 1.
    const float dx = to[0] - from[0], dz = to[1] - from[1], length = dx * dx + dz * dz;
    // The clamp keeps the nearest point between the two ends. A mover that stood still has a
    // length of 0, and taking 0 then avoids the division and gives the plain distance from where
    // he stands.
    const float along =
        length <= 0 ? 0 : std::clamp(((point[0] - from[0]) * dx + (point[1] - from[1]) * dz) / length, 0.0f, 1.0f);
    return Distance(point, {from[0] + along * dx, from[1] + along * dz});
}

}  // namespace

// Judges one request and then goes away: Judge builds it on the stack, and whatever must last is
// kept in the peer. Watch, RunInto and the timers build one with client 0, asker 0 and an empty
// reader to borrow its helpers, so those helpers must not read from `in` or rely on `asker`.
struct MatchPeer::Referee {
    MatchPeer& peer;
    size_t client;
    int asker;
    // The Answer methods share this reader. One that does not know the type returns before it
    // reads anything, so the next one still starts at the first byte.
    ByteReader in;

    // Its id, from the payload for a bot's request.
    int Actor(bool byBot) { return byBot ? in.Int32() : asker; }

    // Returns a copy, since the list that AllSeats builds is gone once the search ends.
    std::optional<Seat> SeatOf(int netId) const {
        for (const Seat& seat : peer.AllSeats()) {
            if (seat.netId == netId) return seat;
        }
        return std::nullopt;
    }
    int Hunter() const {
        for (const Seat& seat : peer.AllSeats()) {
            if (seat.side == 0) return seat.netId;
        }
        return 0;
    }
    // A player has no place until its first move is noted in `lastPlaces`. Callers must handle
    // that case, and most of them then send nothing or count a miss.
    std::optional<std::array<float, 2>> Place(int netId) const {
        const auto found = peer.lastPlaces.find(netId);
        if (found == peer.lastPlaces.end()) return std::nullopt;
        return found->second;
    }
    // Chickens that can still be hit, nearest first, with their distance from that place.
    std::vector<std::pair<float, int>> ChickensNear(const std::array<float, 2>& from, float within) const {
        // Asked with a chicken's own place and a range of 0, the list has that chicken in it at
        // distance 0, unless it is down, hooked or out. Watch and RunInto use this to test whether
        // a chicken can still be hit.
        std::vector<std::pair<float, int>> near;
        for (const Seat& seat : peer.AllSeats()) {
            const auto place = Place(seat.netId);
            if (seat.side != 1 || !place || peer.HealthOf(seat.netId) == Down || peer.hooks.contains(seat.netId) ||
                std::ranges::find(peer.escaped, seat.netId) != peer.escaped.end()) {
                continue;
            }
            if (const float distance = Distance(from, *place); distance <= within)
                near.emplace_back(distance, seat.netId);
        }
        // The pairs sort by distance first and by id when two are equally far, so the front is the
        // nearest and the outcome does not depend on the order of the seats.
        std::ranges::sort(near);
        return near;
    }
    uint8_t Hit(int chicken) {
        // A chicken without an entry starts from Whole at its first hit, and one that has an entry
        // keeps it. The count stops at Down, so further hits cannot wrap the unsigned byte round.
        uint8_t& health = peer.health.try_emplace(chicken, Whole).first->second;
        if (health > Down) --health;
        return health;
    }
    Bytes Spell(int player, uint8_t phase, const std::vector<int32_t>& extra = {}) const {
        // A spell's record is the skill, the phase, the three times, then the number of extra
        // values and the values. A player that has set up no skill gets 0. The phase is 0 for a
        // spell set up or aborted, 1 for started, 2 for triggered and 3 for ended.
        const auto skill = peer.spells.find(player);
        ByteWriter state;
        state.Int32(skill == peer.spells.end() ? 0 : skill->second).UInt8(phase);
        state.Float(SpellCast).Float(SpellLasts).Float(SpellCools).Int32(static_cast<int32_t>(extra.size()));
        for (const int32_t value : extra) state.Int32(value);
        return state.Data();
    }
    // The dog's record as the server fills it: processed, and under the dog's id.
    Bytes DogRecord(int id) {
        const ByteView rest = in.Rest();
        Bytes record{rest.begin(), rest.end()};
        // The record holds one flag byte and then the four bytes of the id, so a shorter one has
        // no room for what is written below. Confirm catches the error, logs it and drops the
        // request.
        if (record.size() < 5) throw FormatError{"a dog record of " + std::to_string(record.size()) + " bytes"};
        record[0] = 1;
        const Bytes idBytes = ByteWriter{}.Int32(id).Data();
        std::copy(idBytes.begin(), idBytes.end(), record.begin() + 1);
        return record;
    }

    // These return true when the type is theirs, even if the state of the match lets them send
    // nothing. Confirm then counts the request as answered and does not look for an echo.
    bool Answer(int32_t type);
    bool AnswerHunt(int32_t type);
    bool AnswerRescue(int32_t type);
    bool AnswerPets(int32_t type);
    bool AnswerBombs(int32_t type);
    bool AnswerSkills(int32_t type);
    static bool Judge(MatchPeer& peer, size_t client, const Frame& frame) {
        Referee referee{peer, client, peer.clients[client].netId, ByteReader{frame.payload}};
        return referee.Answer(frame.type);
    }
    // What an echoed request leaves behind.
    static void Note(MatchPeer& peer, const Frame& frame);
    static void Tick(MatchPeer& peer);
};

// A connection of a game that neither queued nor came in with a room, as one left over from an earlier look at the
// server, plays no part in the match.
bool MatchPeer::Plays(size_t client) const {
    // A room's members are indexes of clients, not net ids, so the index is what must be compared
    // here.
    return clients.at(client).queued || std::ranges::any_of(rooms, [client](const PeerRoom& room) {
               return std::ranges::find(room.members, client) != room.members.end();
           });
}

// Players come first, in the order they connected, and the bots after them. A search for the first
// seat of a side therefore finds a player before a bot. The list is built anew at each call, so
// callers may change clients and bots while they walk it.
std::vector<MatchPeer::Seat> MatchPeer::AllSeats() const {
    std::vector<Seat> seats;
    for (size_t index = 0; index < clients.size(); ++index) {
        if (Plays(index)) seats.push_back(clients[index].seat);
    }
    seats.insert(seats.end(), bots.begin(), bots.end());
    return seats;
}

// Tops the match up to one hunter and four chickens. It drops the earlier bots first, so a second
// call replaces them instead of adding more.
void MatchPeer::FillSeats() {
    constexpr int Chickens = 4, ChickenTypes = 7;
    bots.clear();
    seatsFilled = true;
    // Seats count as taken here by queued clients, whereas Plays also accepts a client for its
    // room.
    const auto count = [&](uint8_t side) {
        return std::ranges::count_if(clients,
                                     [&](const Client& client) { return client.queued && client.seat.side == side; });
    };
    int next = fillsWithStandIns ? 3101 : -10001;
    const auto seat = [&](uint8_t side, int16_t character, const char* name) {
        bots.push_back({next, side, character, name, static_cast<int16_t>(std::abs(next) % 10)});
        next += fillsWithStandIns ? 1 : -1;
    };
    const bool handsOut = !characters.empty();
    if (count(0) == 0) seat(0, handsOut ? HandOut(0) : int16_t{1}, "Bot Rex");
    static constexpr const char* Names[] = {"Bot Ada", "Bot Bea", "Bot Cid", "Bot Dot"};
    // The count starts at the chickens already there, which also picks the name. With two players
    // seated, the loop adds Bot Cid as character 3 and Bot Dot as character 4 when no characters
    // are handed out. The limit of four keeps the index inside the names.
    for (auto chickens = count(1); chickens < Chickens; ++chickens) {
        seat(1, handsOut ? HandOut(1) : static_cast<int16_t>((chickens + 1) % ChickenTypes), Names[chickens]);
    }
}

// The first of `characters` is for the hunter and the rest are for the chickens, in order. Each
// place is given once, and the marks outlast the call, so later calls go on where earlier ones
// stopped. It returns 0 when nothing is left for that side.
int16_t MatchPeer::HandOut(uint8_t side) {
    handedOut.resize(characters.size());
    const size_t first = side == 0 ? 0 : 1,
                 end = side == 0 ? std::min<size_t>(1, characters.size()) : characters.size();
    for (size_t place = first; place < end; ++place) {
        if (!handedOut[place]) {
            handedOut[place] = true;
            return characters[place];
        }
    }
    return 0;
}

// A client's screen shows the seats: it learns the level of every bot, which the line-up does not carry.
void MatchPeer::AnnounceLevels(size_t client) {
    for (const Seat& bot : bots) {
        Send(client, Ask::ChangeCharIdRes, ByteWriter{}.Int32(bot.netId).Int16(bot.charId).Int16(seatLevel).Data());
    }
}

// Who acted: the bot or player whose id leads the request, the hunter for what only the hunter's side asks and that
// names nobody (his strikes, summons and repair machines), else the client's own seat (a held chicken's struggle
// against the dog among them). 0 for a bot's request that names no bot.
int MatchPeer::ActorOf(size_t client, const Frame& frame) const {
    // A request from this list with fewer than four bytes falls through. Since the two lists share
    // no number, it is then put down to the client's own seat.
    static constexpr int32_t IdFirst[] = {55,  66,  68,  70,  72,  96,  98,  100, 102, 120, 122, 188, 201, 204, 206,
                                          212, 214, 217, 219, 255, 256, 257, 258, 259, 260, 264, 265, 267, 268, 269,
                                          270, 271, 272, 278, 279, 280, 282, 283, 284, 287, 288, 290, 291};
    static constexpr int32_t OfTheHunter[] = {45,  47,  63,  89,  93,  124, 151, 161, 163,
                                              165, 167, 171, 199, 208, 210, 249, 250};
    constexpr int32_t AI_GetOutOfBoxReq = 273;
    ByteReader in{frame.payload};
    // A message has its phrase byte in front of the id, so it cannot go through the list below,
    // which reads the id from the first byte.
    if (frame.type == Ask::SMSReq && in.Remaining() >= 5) {
        in.Skip(1);
        return in.Int32();
    }
    if (std::ranges::find(IdFirst, frame.type) != std::end(IdFirst) && in.Remaining() >= 4) return in.Int32();
    // These requests go to the first hunter seat whichever client sent them, so what a client
    // sends for a bot hunter counts as the bot's. Without a hunter the actor is 0.
    if (std::ranges::find(OfTheHunter, frame.type) != std::end(OfTheHunter)) {
        const std::vector<Seat> seats = AllSeats();
        const auto hunter = std::ranges::find(seats, uint8_t{0}, &Seat::side);
        return hunter == seats.end() ? 0 : hunter->netId;
    }
    return frame.type == AI_GetOutOfBoxReq ? 0 : clients[client].netId;
}

namespace {

// The skill that a skill request names, where its type alone does not tell: the small action's id byte, the summoner
// skill that is set up, the seat that a copy copies, and what a summoner cast is aimed at (the gear that a gear
// repair names, the chicken that a hunter's scout names), where it names any.
std::optional<int32_t> SkillOf(const PeerWire::Frame& frame) {
    // The length is tested before each read, so a payload that is too short gives no skill instead
    // of a failed read.
    constexpr int32_t ControlTimeReq = 145, AI_ControlTimeReq = 269, CopySkillReq = 217, AI_CopySkillReq = 267;
    ByteReader in{frame.payload};
    switch (frame.type) {
        case ControlTimeReq:
            if (in.Remaining() >= 1) return in.UInt8();
            break;
        // The bot's form of the request has the bot's id in its first four bytes, and the skill
        // byte is the fifth.
        case AI_ControlTimeReq:
            if (in.Remaining() < 5) break;
            in.Skip(4);
            return in.UInt8();
        case Ask::SkillInitReq:
        case Ask::BeginSpellReq:
            if (in.Remaining() >= 4) return in.Int32();
            break;
        case CopySkillReq:
        case AI_CopySkillReq:
            if (in.Remaining() < 8) break;
            in.Skip(4);
            return in.Int32();
        default: break;
    }
    return std::nullopt;
}

}  // namespace

// Keeps three records: counts by connection, counts by the seat that acted, and the acting seat's
// requests in order. One connection may act for several seats, so the first two can differ. Moves
// are counted but stay out of the ordered list that TurnsOf prints.
void MatchPeer::CountAnswer(size_t client, const Frame& frame) {
    constexpr int32_t AI_PlayerMoveReq = 290;
    constexpr int32_t Moves[] = {Msg::PlayerMoveReq, Ask::DogMoveReq, AI_PlayerMoveReq};
    const int actor = ActorOf(client, frame);
    ++answered[client][frame.type];
    ++answeredFor[actor][frame.type];
    if (std::ranges::find(Moves, frame.type) == std::end(Moves))
        answeredInTurn[actor].push_back({frame.type, SkillOf(frame)});
}

// Every turn adds a space and its type, then a colon and the skill if one was named. Skill 3 under
// request 145 followed by request 58 gives " 145:3 58". A seat that did nothing gives an empty
// line.
std::string MatchPeer::TurnsOf(int netId) const {
    std::string line;
    const auto turns = answeredInTurn.find(netId);
    if (turns == answeredInTurn.end()) return line;
    for (const Turn& turn : turns->second) {
        line += ' ' + std::to_string(turn.type);
        if (turn.skill) line += ':' + std::to_string(*turn.skill);
    }
    return line;
}

// The gear requests come first and depend on `runsGears` alone, so they are answered even when
// `confirms` is off. After that a request goes to the referee and, if he declines it, to the echo
// table. A type that neither knows is dropped without an answer or a count.
void MatchPeer::Confirm(size_t index, const Frame& frame) {
    const int asker = clients[index].netId;
    ByteReader in{frame.payload};
    if (runsGears) {
        const bool byBot = frame.type == Msg::AI_OpenGearReq || frame.type == Msg::AI_CancelOpenGearReq;
        // Reading the bot's id also moves the reader on to the gear byte, which is the first byte
        // in a client's own request.
        const int opener = byBot && in.Remaining() >= 4 ? in.Int32() : asker;
        if ((frame.type == Msg::OpenGearReq || frame.type == Msg::AI_OpenGearReq) && in.Remaining() >= 1) {
            const uint8_t gear = in.UInt8();
            // A gear already in `openGears` keeps its health when another chicken joins or comes
            // back. A new one starts from what the bombs left, such as 66 after one blast, or else
            // from 100. A finished gear is not put back, or StepMatch would wear it down a second
            // time.
            if (!finishedGears.contains(gear)) {
                const auto bombed = bombedGears.find(gear);
                openGears.try_emplace(gear, bombed == bombedGears.end() ? GearHp : bombed->second);
            }
            // As a set it counts a player once, however often that player asks, and the answer
            // carries the resulting number of openers.
            std::set<int>& openers = gearOpeners[gear];
            openers.insert(opener);
            CountAnswer(index, frame);
            SendAll(Msg::OpenGearRes, ByteWriter{}
                                          .Int32(opener)
                                          .UInt32(serverTime)
                                          .UInt8(static_cast<uint8_t>(openers.size()))
                                          .UInt8(gear)
                                          .Data());
            return;
        }
        if ((frame.type == Msg::CancelOpenGearReq || frame.type == Msg::AI_CancelOpenGearReq) && in.Remaining() >= 1) {
            const uint8_t gear = in.UInt8();
            // A gear that its last opener lets go of keeps what was done to it, and stays so.
            if (const auto openers = gearOpeners.find(gear); openers != gearOpeners.end()) {
                openers->second.erase(opener);
                // The empty set has to go, because StepMatch asks whether the gear has an entry,
                // not whether anyone is in it. If it stayed, the gear would go on opening with
                // nobody there.
                if (openers->second.empty()) gearOpeners.erase(openers);
            }
            CountAnswer(index, frame);
            SendAll(Msg::CancelOpenGearRes, ByteWriter{}.Int32(opener).UInt8(gear).Data());
            return;
        }
    }
    if (!confirms) return;
    // A payload that ends too early stops the request here with a warning. What was sent or
    // changed before that point stays as it is.
    try {
        if (Referee::Judge(*this, index, frame)) {
            CountAnswer(index, frame);
            // The state is noted after the answer, and the dog's struggle depends on that order.
            // The referee sends `holdLeft` less the damage, and NoteDog then takes the same damage
            // off for good. The other way round, the answer would subtract it twice.
            NoteState(index, frame);
            return;
        }
        const auto echo = std::ranges::find(Echoes, frame.type, &Echo::request);
        // The test of the size must come before the subspan, which may not start past the end of
        // the payload.
        if (echo == std::end(Echoes) || frame.payload.size() < echo->skip) return;
        ByteView rest = ByteView{frame.payload}.subspan(echo->skip);
        if (echo->keep > 0) rest = rest.first(std::min(rest.size(), echo->keep));
        ByteWriter answer;
        if (echo->withAsker) answer.Int32(asker);
        answer.Append(rest);
        if (echo->withTime) answer.UInt32(serverTime);
        SendAll(echo->answer, answer.Data());
        CountAnswer(index, frame);
        Referee::Note(*this, frame);
        NoteState(index, frame);
    } catch (const FormatError& error) {
        Log::Warning("The match peer cannot read request {}: {}", frame.type, error.what());
    }
}

// Moves the match on by what has fallen due since the last call: endings, gears opened by time,
// timers, the second's tick, then the gears being worked at. None of it runs before the game has
// started, and nothing here waits.
void MatchPeer::StepMatch() {
    if (!gameStarted) return;
    const int64_t now = Clock::Milliseconds();
    // The time runs from when every client plays on the map, whatever each took to load it.
    const auto moves = [](const Client& client) {
        return std::ranges::any_of(MatchFrames(client),
                                   [](const Frame& frame) { return frame.type == Msg::PlayerMoveReq; });
    };
    // A client that left before it moved, as a game that died while the map loaded, holds nobody up.
    bool anyMoves = false, allMove = true;
    for (size_t index = 0; index < clients.size(); ++index) {
        const bool moved = moves(clients[index]);
        // At least one client must have moved. Without this, a match whose clients had all left
        // would pass the other test and start the time with nobody on the map.
        anyMoves = anyMoves || moved;
        allMove = allMove && (moved || !SessionOf(index));
    }
    // 0 means that the time has not started. It is set once, and both the settling and the gears
    // that open by time count from it.
    if (allInMapAt == 0 && anyMoves && allMove) allInMapAt = now;
    // With `settleAfterMs` at 0 none of the three endings here applies, neither the time nor the
    // finished scripts nor the chickens' fate. Settle sets `matchSettled`, so the first ending
    // that holds keeps the later ones out.
    if (settleAfterMs > 0 && !matchSettled && allInMapAt > 0 && now - allInMapAt >= settleAfterMs) Settle();
    // Every game's script has played its part: the match need not wait out its time.
    if (settleAfterMs > 0 && !matchSettled && allInMapAt > 0 && AllDone()) Settle();
    OpenGearsOnTime(now);
    // Every chicken escaped or cooked ends it at once.
    const std::vector<Seat> seats = AllSeats();
    // The hunter passes this test whatever happens, so that only the chickens decide whether the
    // match is over.
    const auto over = [&](const Seat& seat) {
        return seat.side == 0 || std::ranges::find(escaped, seat.netId) != escaped.end() ||
               std::ranges::find(cooked, seat.netId) != cooked.end();
    };
    if (settleAfterMs > 0 && !matchSettled && allInMapAt > 0 && std::ranges::all_of(seats, over)) Settle();
    while (!timers.empty() && timers.begin()->first <= now) timers.extract(timers.begin()).mapped()();
    // The time is set to now, not moved on by one second, so a late call makes one tick and does
    // not catch up. After a pause of 3.5 seconds the hooked chickens lose one second.
    if (confirms && now - lastTick >= GearStepMs) {
        lastTick = now;
        Referee::Tick(*this);
    }
    // The gears keep their own time, apart from the tick above, because they also run when
    // `confirms` is off.
    if (!runsGears || now - lastGearStep < GearStepMs) return;
    lastGearStep = now;
    for (auto gear = openGears.begin(); gear != openGears.end();) {
        if (!gearOpeners.contains(gear->first)) {
            ++gear;
            continue;
        }
        // The floor matters once a bomb has broken the steps of ten. From 66 the gear goes to 56
        // and on down to 6, and the seventh step ends at 0 instead of -4.
        gear->second = std::max(0.0f, gear->second - GearStep);
        SendAll(Msg::UpdateGearProgress,
                ByteWriter{}.UInt8(static_cast<uint8_t>(gear->first)).Float(gear->second).Data());
        if (gear->second > 0) {
            ++gear;
            continue;
        }
        // Clients hear of the progress at 0 first and then of the finish. From then on
        // `finishedGears` stands for the gear, and its openers are forgotten with it.
        SendAll(Msg::GearFinishRes, ByteWriter{}.UInt8(static_cast<uint8_t>(gear->first)).Data());
        finishedGears.insert(gear->first);
        gearOpeners.erase(gear->first);
        gear = openGears.erase(gear);
    }
}

// With four chickens and two of them in `dead`, the hunter loses, as he needs three. He gets 5 + 2
// * 15 = 35. A chicken that is not dead gets 25 + 2 * 10 + 15 = 60, and a dead one gets 45.
int MatchPeer::Payout(const Seat& seat, const std::vector<int>& dead) const {
    constexpr int DeadForHunterWin[] = {0, 1, 1, 2, 3};  // By the number of chickens, four and more alike.
    constexpr int WinCoins = 25, LossCoins = 5, PerCaught = 15, PerUncaught = 10, OwnEscape = 15, Counted = 4;
    const std::vector<Seat> seats = AllSeats();
    const int chickens = static_cast<int>(std::ranges::count_if(seats, [](const Seat& one) { return one.side != 0; }));
    const int caught = static_cast<int>(std::ranges::count_if(
        seats, [&](const Seat& one) { return one.side != 0 && std::ranges::find(dead, one.netId) != dead.end(); }));
    // The smaller of the two numbers keeps the index inside the five entries when there are more
    // than four chickens.
    const bool hunterWins = caught >= DeadForHunterWin[std::min(chickens, Counted)];
    if (seat.side == 0) return (hunterWins ? WinCoins : LossCoins) + std::min(caught, Counted) * PerCaught;
    const bool out = std::ranges::find(dead, seat.netId) == dead.end();
    return (hunterWins ? LossCoins : WinCoins) + std::min(chickens - caught, Counted) * PerUncaught +
           (out ? OwnEscape : 0);
}

// The match counts as done when each client that plays has sent its done message in this match, or
// has escaped and gone. A client that left without either keeps this false, and the match then
// ends by its time or by the chickens' fate. With nobody playing it is false too.
bool MatchPeer::AllDone() {
    bool anyPlays = false;
    for (size_t index = 0; index < clients.size(); ++index) {
        const Client& client = clients[index];
        if (!Plays(index)) continue;
        anyPlays = true;
        // A chicken that got out and whose game then left the match plays no more.
        const bool gotOut = std::ranges::find(escaped, client.netId) != escaped.end() && !SessionOf(index);
        const bool said =
            std::ranges::any_of(MatchFrames(client), [](const Frame& frame) { return frame.type == MatchDoneMessage; });
        if (!gotOut && !said) return false;
    }
    return anyPlays;
}

// A party counts as a group when two or more of its members sit as chickens. A hunter and one
// chicken who came together make none.
int MatchPeer::ChickenGroups() const {
    const std::vector<Seat> seats = AllSeats();
    return static_cast<int>(std::ranges::count_if(parties, [&](const std::vector<int>& party) {
        return std::ranges::count_if(seats, [&](const Seat& seat) {
                   return seat.side != 0 && std::ranges::find(party, seat.netId) != party.end();
               }) >= 2;
    }));
}

// Each gear that is not open yet goes from where it stands to open, and every client hears of it as of any gear that
// chickens finish.
void MatchPeer::OpenGearsOnTime(int64_t now) {
    // Runs its work once per setting of `gearsOpened`, and not at all when the delay is 0 or less
    // or while the time has not started.
    if (gearsOpenAfterMs <= 0 || gearsOpened || allInMapAt == 0 || now - allInMapAt < gearsOpenAfterMs) return;
    for (int gear = 0; gear < gearsToOpen; ++gear) {
        if (!finishedGears.insert(gear).second) continue;
        // A gear still being worked at must leave `openGears`, or StepMatch would go on wearing it
        // down and report it finished again.
        openGears.erase(gear);
        SendAll(Msg::UpdateGearProgress, ByteWriter{}.UInt8(static_cast<uint8_t>(gear)).Float(0).Data());
        SendAll(Msg::GearFinishRes, ByteWriter{}.UInt8(static_cast<uint8_t>(gear)).Data());
    }
    gearsOpened = true;
}

// The message holds the kind, the hunter's record, the dead and the other chickens, both with
// their number in front, and last the number of groups. It does not test `matchSettled` itself, so
// a caller that must not settle twice has to do so.
void MatchPeer::Settle(const std::vector<int>& dead) {
    const std::vector<Seat> seats = AllSeats();
    const auto record = [&](ByteWriter& out, const Seat& seat) {
        out.Int32(seat.netId).Int32(Payout(seat, dead)).Float(5).Int16(1).Int16(0).Int16(0);
    };
    ByteWriter settlement;
    settlement.UInt8(settledKind);
    const auto hunter = std::ranges::find(seats, uint8_t{0}, &Seat::side);
    if (hunter == seats.end()) {
        // Without a hunter, a record of the same shape with id 0 takes his place, so that the
        // lists after it start where a reader expects them.
        settlement.Int32(0).Int32(0).Float(5).Int16(1).Int16(0).Int16(0);
    } else {
        record(settlement, *hunter);
    }
    // The local `escaped` hides the peer's member of that name. It takes every chicken that is not
    // in `dead`, whether or not it has got out of the map.
    std::vector<Seat> died, escaped;
    for (const Seat& seat : seats) {
        if (seat.side == 0) continue;
        (std::ranges::find(dead, seat.netId) != dead.end() ? died : escaped).push_back(seat);
    }
    settlement.Int32(static_cast<int32_t>(died.size()));
    for (const Seat& seat : died) record(settlement, seat);
    settlement.Int32(static_cast<int32_t>(escaped.size()));
    for (const Seat& seat : escaped) record(settlement, seat);
    settlement.UInt8(static_cast<uint8_t>(ChickenGroups()));
    SendAll(Msg::GameSettle, settlement.Data());
    ++settledMatches;
    matchSettled = true;
}

std::span<const MatchPeer::Frame> MatchPeer::MatchFrames(const Client& client) {
    // The frames received since this match began, as a view into the client's own list. It must
    // not be kept while new frames are added, since the list may then move. The smaller of the two
    // numbers gives an empty view when `matchFrom` lies past the end.
    return std::span{client.received}.subspan(std::min(client.matchFrom, client.received.size()));
}

// What the hunter does to the chickens, and the eggs they lay.
bool MatchPeer::Referee::AnswerHunt(int32_t type) {
    using namespace Ask;
    const auto time = [&] { return peer.serverTime; };
    switch (type) {
        case Msg::GetSnapshotReq:
        case Msg::AI_GetSnapshotReq: {
            // Where the asker last stood, whole and out of any box.
            const int who = Actor(type == Msg::AI_GetSnapshotReq);
            const auto place = Place(who);
            // Without a known place there is nothing to send, yet the request still counts as
            // dealt with.
            if (!place) return true;
            peer.SendAll(
                Msg::GetSnapshotRes,
                ByteWriter{}.UInt8(1).Int32(who).Float((*place)[0]).Float((*place)[1]).UInt8(2).UInt8(0).Data());
            return true;
        }
        case ZarnAttackReq:
        case AI_ZarnAttackReq: {
            // A client's own strike has one byte in front that is not used, and the client itself
            // is the hunter. A bot's strike has the bot's id there instead.
            const int hunter = type == AI_ZarnAttackReq ? in.Int32() : (in.Skip(1), asker);
            // The braces make the reads run from left to right, which keeps the two coordinates in
            // the order of the payload. Arguments in round brackets would have no such order.
            const std::array<float, 2> facing{in.Float(), in.Float()};
            int struck = 0;
            uint8_t left = 0;
            if (const auto from = Place(hunter)) {
                for (const auto& [distance, chicken] : ChickensNear(*from, Reach)) {
                    const auto to = *Place(chicken);
                    // This is how far the chicken lies along the hunter's facing. For the facing
                    // (1, 0) and a chicken 0.5 ahead and 2 to the side, the distance is about
                    // 2.06, and 0.5 is less than 0.3 * 2.06, so the strike misses. Within 0.8 the
                    // facing does not count.
                    const float ahead = (to[0] - (*from)[0]) * facing[0] + (to[1] - (*from)[1]) * facing[1];
                    if (distance > 0.8f && ahead < 0.3f * distance) continue;
                    struck = chicken;
                    left = Hit(chicken);
                    // A strike hits one chicken, the nearest that passes the test. If none does,
                    // the answer still goes out with 0 as the one struck.
                    break;
                }
            }
            peer.SendAll(ZarnAttackRes, ByteWriter{}.Int32(hunter).Int32(struck).UInt8(left).Data());
            return true;
        }
        case ExecutionStartReq:
        case AI_ExecutionStartReq: {
            const int hunter = Actor(type == AI_ExecutionStartReq), chicken = in.Int32();
            // Only a chicken that is down and not yet hooked can be hooked. A repeated request is
            // ignored, so it cannot set the countdown back to 30 seconds.
            if (peer.HealthOf(chicken) != Down || peer.hooks.contains(chicken)) return true;
            peer.hooks[chicken] = HookSeconds;
            peer.SendAll(ExecutionStartRes,
                         ByteWriter{}.Int32(hunter).Int32(chicken).Float(HookAmountOf(HookSeconds)).Data());
            return true;
        }
        case LayEggReq:
        case AI_LayEggReq: {
            const int hen = Actor(type == AI_LayEggReq);
            const std::array<float, 2> place{in.Float(), in.Float()};
            // Eggs, birds, traps, dogs and bombs draw their ids from this one counter, so an id
            // does not come up again for another kind of object.
            const int egg = peer.nextObject++;
            peer.eggs[egg] = place;
            peer.SendAll(LayEggRes,
                         ByteWriter{}.Int32(hen).UInt32(time()).Float(place[0]).Float(place[1]).Int32(egg).Data());
            return true;
        }
        default: return false;
    }
}

// Chickens helping one another.
bool MatchPeer::Referee::AnswerRescue(int32_t type) {
    using namespace Ask;
    const auto time = [&] { return peer.serverTime; };
    switch (type) {
        case HealingReq:
        case AI_HealingReq: {
            const int curer = Actor(type == AI_HealingReq), wounded = in.Int32();
            // A curer has one cure at a time. A new request replaces the old one and starts again
            // from 0, and Tick carries it on.
            peer.cures[curer] = {wounded, 0};
            peer.SendAll(HealingRes, ByteWriter{}.Int32(curer).Int32(wounded).UInt32(time()).Data());
            return true;
        }
        case HealingStopReq: {
            const int curer = in.Int32();
            const auto cure = peer.cures.find(curer);
            // The wounded chicken's id has to be read before the entry is erased. It is 0 if the
            // curer had no cure under way.
            const int cured = cure == peer.cures.end() ? 0 : cure->second.first;
            if (cure != peer.cures.end()) peer.cures.erase(cure);
            peer.SendAll(HealingStopRes, ByteWriter{}.Int32(curer).Int32(cured).UInt8(0).Data());
            return true;
        }
        case FinishHelpReq: {
            const int helper = in.Int32(), rescued = in.Int32();
            const uint8_t kind = in.UInt8();
            // Taking the chicken out of `hooks` ends its countdown in Tick. It comes off the hook
            // Wounded, not Whole, so it still needs a cure.
            peer.hooks.erase(rescued);
            peer.health[rescued] = Wounded;
            peer.SendAll(FinishHelpRes, ByteWriter{}.Int32(helper).Int32(rescued).UInt8(kind).UInt8(Wounded).Data());
            return true;
        }
        case FinishSuperOpenGearReq: {
            const int opener = in.Int32(), gear = in.Int32();
            const bool finished = in.UInt8() != 0;
            float left = peer.openGears.contains(gear) ? peer.openGears[gear] : GearFull;
            if (peer.finishedGears.contains(gear)) left = 0;
            // The gear moves from the open ones to the finished ones, which keeps StepMatch from
            // working on it any further and Confirm from opening it again.
            if (finished && !peer.finishedGears.contains(gear)) {
                left = 0;
                peer.openGears.erase(gear);
                peer.finishedGears.insert(gear);
            }
            peer.SendAll(FinishSuperOpenGearRes,
                         ByteWriter{}.Int32(opener).Int32(gear).UInt8(finished).Float(left).Data());
            if (finished) peer.SendAll(Msg::GearFinishRes, ByteWriter{}.UInt8(static_cast<uint8_t>(gear)).Data());
            return true;
        }
        default: return false;
    }
}

// The birds, traps and dogs that the players set loose.
bool MatchPeer::Referee::AnswerPets(int32_t type) {
    using namespace Ask;
    switch (type) {
        case CreateBirdReq:
        case CreateTrapReq: {
            const std::array<float, 2> place{in.Float(), in.Float()};
            const int id = peer.nextObject++;
            (type == CreateBirdReq ? peer.birds : peer.traps)[id] = place;
            peer.SendAll(type == CreateBirdReq ? CreateBirdRes : CreateTrapRes,
                         ByteWriter{}.Int32(id).Float(place[0]).Float(place[1]).Data());
            if (type == CreateBirdReq) {
                // The timer runs long after this referee is gone, so it holds the peer itself and
                // the id, and nothing that belongs to the referee.
                MatchPeer& owner = peer;
                peer.Later(BirdLifeMs, [&owner, id] {
                    // If the bird has already gone, the timer has nothing to report.
                    if (owner.birds.erase(id) == 0) return;
                    owner.birdChases.erase(id);
                    owner.SendAll(BirdDeathRes, ByteWriter{}.Int32(id).Data());
                });
            }
            return true;
        }
        case CreateDogReq:
            // There is one dog at a time, and 0 stands for none. The client that made it is kept
            // because DogMoveReq is accepted from that client alone.
            peer.dogId = peer.nextObject++;
            peer.dogClient = client;
            peer.dogHp = 100;
            peer.SendAll(CreateDogRes, DogRecord(peer.dogId));
            return true;
        case DogBeginPursuitReq:
        case DogBeginCaptureReq:
        case DogBeginBackReq:
        case DogBeAtkReq: {
            if (peer.dogId == 0) return true;
            Bytes record = DogRecord(peer.dogId);
            // A catch's answer carries how long the hold lasts, and a struggle's what is left of it after that.
            if (type == DogBeginCaptureReq && record.size() >= 13) {
                const Bytes hold = ByteWriter{}.Float(peer.dog.holdLeft).Data();
                std::ranges::copy(hold, record.begin() + 9);
            }
            if (type == DogBeAtkReq && record.size() >= 13) {
                // The damage is read from bytes 9 to 12, and what is left of the hold is written
                // to bytes 5 to 8. With 5 left and a damage of 2, the clients get 3. The damage
                // itself stays in the record and is read again below for the dog's health.
                const float damage = ByteReader{ByteView{record}.subspan(9)}.Float();
                const Bytes left = ByteWriter{}.Float(std::max(0.0f, peer.dog.holdLeft - damage)).Data();
                std::ranges::copy(left, record.begin() + 5);
            }
            // The answer to each of these four has the next number: 163 is answered with 164 and
            // 169 with 170.
            peer.SendAll(type + 1, record);
            if (type == DogBeAtkReq && record.size() >= 13) {
                ByteReader damage{ByteView{record}.subspan(9)};
                peer.dogHp = std::max(0.0f, peer.dogHp - damage.Float());
                peer.SendAll(SyncDogHPRes, ByteWriter{}.Float(peer.dogHp).Data());
            }
            return true;
        }
        case DogMoveReq: {
            // The moves go on to the other clients only, since the sender has already moved the
            // dog on its own screen.
            if (client != peer.dogClient || peer.dogId == 0) return true;
            const ByteView rest = in.Rest();
            const Bytes sample{rest.begin(), rest.end()};
            peer.SendOthers(client, DogMoveRes, sample);
            return true;
        }
        default: return false;
    }
}

// Shots, and the bombs that the chickens carry.
bool MatchPeer::Referee::AnswerBombs(int32_t type) {
    using namespace Ask;
    const auto time = [&] { return peer.serverTime; };
    switch (type) {
        case ShootingReq:
        case AI_ShootingReq: {
            const int hunter = Actor(type == AI_ShootingReq);
            const bool fired = in.UInt8() != 0;
            // -1 tells the clients that the shot hit nobody, and -2 that no shot was fired.
            int target = fired ? -1 : -2;
            uint8_t left = 0;
            // A shot takes the nearest chicken within 12, whichever way the hunter faces.
            if (const auto from = Place(hunter); fired && from) {
                if (const auto near = ChickensNear(*from, ShotRange); !near.empty()) {
                    target = near.front().second;
                    left = Hit(target);
                }
            }
            peer.SendAll(ShootingRes, ByteWriter{}.Int32(target).UInt8(left).Data());
            return true;
        }
        case GetABombReq:
        case AI_GetABombReq: {
            const int player = Actor(type == AI_GetABombReq);
            const uint8_t pile = static_cast<uint8_t>(in.Int32());
            // A player carries one bomb at a time, and asking for another while he has one brings
            // no answer.
            if (!peer.bombCarriers.insert(player).second) return true;
            peer.SendAll(GetABombRes, ByteWriter{}.Int32(player).UInt8(pile).UInt32(time() + PileEmptyMs).Data());
            return true;
        }
        case DropBombReq:
        case AI_DropBombReq: {
            const int player = Actor(type == AI_DropBombReq);
            const auto place = Place(player);
            // The place is tested first, so a player whose place is unknown keeps his bomb instead
            // of losing it without a drop.
            if (!place || peer.bombCarriers.erase(player) == 0) return true;
            const int bomb = peer.nextObject++;
            peer.bombs[bomb] = *place;
            peer.SendAll(DropBombRes,
                         ByteWriter{}.Int32(player).Int32(bomb).Half((*place)[0]).Half((*place)[1]).Data());
            MatchPeer& owner = peer;
            peer.Later(FuseMs, [&owner, bomb] {
                const auto found = owner.bombs.find(bomb);
                if (found == owner.bombs.end()) return;
                // The hunter and his place are looked up when the bomb goes off, so he can still
                // run out of its reach during the fuse.
                const int hunter = Referee{owner, 0, 0, ByteReader{ByteView{}}}.Hunter();
                const auto at = owner.lastPlaces.find(hunter);
                const bool caught = at != owner.lastPlaces.end() && Distance(at->second, found->second) <= BlastRadius;
                // This uses the bomb's place, so it has to come before the bomb is erased.
                const auto [gear, left] = owner.BlastGear(found->second);
                owner.bombs.erase(found);
                owner.SendAll(BombExplodeRes,
                              ByteWriter{}.Int32(caught ? hunter : 0).Int32(bomb).Int32(gear).Float(left).Data());
                // The health is 0 also when no gear was in reach, so the index has to be tested as
                // well.
                if (gear >= 0 && left <= 0)
                    owner.SendAll(Msg::GearFinishRes, ByteWriter{}.UInt8(static_cast<uint8_t>(gear)).Data());
            });
            return true;
        }
        case ZarnHitBombReq:
        case AI_ZarnHitBombReq:
        case ZarnRushHitBombReq:
        case AI_ZarnRushHitBombReq: {
            const bool byBot = type == AI_ZarnHitBombReq || type == AI_ZarnRushHitBombReq;
            const int hunter = Actor(byBot);
            const uint8_t pile = in.UInt8();
            // Whether the hunter ran into the bombs or struck them changes only the number of the
            // answer.
            const bool rush = type == ZarnRushHitBombReq || type == AI_ZarnRushHitBombReq;
            peer.SendAll(rush ? ZarnRushHitBombRes : ZarnHitBombRes,
                         ByteWriter{}.Int32(hunter).UInt8(pile).UInt32(time() + PileEmptyMs).Data());
            return true;
        }
        default: return false;
    }
}

// Messages, and the skills that the players cast.
bool MatchPeer::Referee::AnswerSkills(int32_t type) {
    using namespace Ask;
    switch (type) {
        case SMSReq: {
            const Bytes phrase = ByteWriter{}.UInt8(in.UInt8()).Int32(in.Int32()).Data();
            peer.SendOthers(client, SMSRes, phrase);
            return true;
        }
        case SkillInitReq:
            // The skill set up here is the one that later casts are sent with. The answer goes to
            // the asker alone, while the casts themselves go to everyone.
            peer.spells[asker] = in.Int32();
            peer.Send(client, SkillInitRes, Spell(asker, 0));
            return true;
        case BeginSpellReq: {
            std::vector<int32_t> extra;
            while (in.Remaining() >= 4) extra.push_back(in.Int32());
            // A hunter's gear repair names the gear; the server adds what the skill mends and the gear's new health.
            if (const auto skill = peer.spells.find(asker); skill != peer.spells.end() && !extra.empty()) {
                if (const auto mend = RepairOf(skill->second)) {
                    const int gear = extra.front();
                    float left = GearFull;
                    if (peer.finishedGears.contains(gear)) left = 0;
                    if (const auto open = peer.openGears.find(gear); open != peer.openGears.end()) left = open->second;
                    // Mending moves a gear back towards 100 and not past it. A gear at 50 under
                    // skill 16 goes to 80, and the clients get 30, the gear and 80 as the extra
                    // values.
                    left = std::min(GearFull, left + static_cast<float>(*mend));
                    if (const auto open = peer.openGears.find(gear); open != peer.openGears.end()) open->second = left;
                    extra = {*mend, gear, static_cast<int32_t>(left)};
                }
            }
            // The number tells this cast from later ones. A new cast or an abort raises it, and
            // the delayed steps of the older cast then find another number and do nothing, so no
            // timer has to be taken back.
            const int cast = ++peer.casts[asker];
            const int player = asker;
            peer.SendAll(OnStartSpellEvent, ByteWriter{}.Int32(player).Append(Spell(player, 1, extra)).Data());
            MatchPeer& owner = peer;
            // Makes the work for one later step of the cast. It copies the player, the cast and
            // the extra values, because the referee and its locals are gone when the timer runs.
            const auto phase = [&owner, player, cast, extra](int32_t event, uint8_t state) {
                return [&owner, player, cast, extra, event, state] {
                    if (owner.casts[player] != cast) return;
                    const Bytes record = Referee{owner, 0, 0, ByteReader{ByteView{}}}.Spell(player, state, extra);
                    owner.SendAll(event, ByteWriter{}.Int32(player).Append(record).Data());
                };
            };
            // The trigger starts after 1000 ms and ends after 6000 ms, both counted from the start
            // of the cast.
            peer.Later(static_cast<int64_t>(SpellCast * 1000), phase(OnStartTriggerEvent, 2));
            peer.Later(static_cast<int64_t>((SpellCast + SpellLasts) * 1000), phase(OnEndTriggerEvent, 3));
            return true;
        }
        case AbortSpellReq:
            ++peer.casts[asker];
            peer.SendAll(OnAbortSpellEvent, ByteWriter{}.Int32(asker).Append(Spell(asker, 0)).Data());
            return true;
        default: return false;
    }
}

bool MatchPeer::Referee::Answer(int32_t type) {
    // The first method that knows the type ends the chain. No type is in two of them, so their
    // order does not change the outcome.
    return AnswerHunt(type) || AnswerRescue(type) || AnswerPets(type) || AnswerBombs(type) || AnswerSkills(type);
}

void MatchPeer::Referee::Note(MatchPeer& peer, const Frame& frame) {
    ByteReader in{frame.payload};
    switch (frame.type) {
        case Ask::EscapeReq: {
            const int chicken = in.Int32();
            // A chicken is listed once even if its escape is asked for twice.
            if (std::ranges::find(peer.escaped, chicken) == peer.escaped.end()) peer.escaped.push_back(chicken);
            break;
        }
        case Ask::DestoryBlockReq: peer.brokenObstacles.push_back(in.Int32()); break;
        // A repairman's charge begins (0) or ends: while it runs his moves may run into chickens.
        case Ask::DantiChargeReq:
        case Ask::AI_DantiChargeReq: {
            const int hunter = in.Int32();
            if (in.UInt8() != 0) {
                peer.rushes.erase(hunter);
                break;
            }
            const auto place = peer.lastPlaces.find(hunter);
            // The whole entry is replaced, so a new charge starts with nobody met and may hit
            // chickens that the last one hit. If the hunter has no known place, his way begins at
            // his next move.
            peer.rushes[hunter] = {.since = Clock::Milliseconds(),
                                   .from = place == peer.lastPlaces.end()
                                               ? std::nullopt
                                               : std::optional<std::array<float, 2>>{place->second}};
            break;
        }
        case Ask::AttackBoxReq: {
            in.Skip(4);
            // One bit stands for one box, so box 3 sets the value 8. The range is tested first
            // because a shift by a negative number or by 64 and more is undefined.
            if (const int box = in.Int32(); box >= 0 && box < 64) peer.brokenBoxes |= uint64_t{1} << box;
            break;
        }
        default: break;
    }
}

// Once a second: the hooked chickens cook, the cures go on.
void MatchPeer::Referee::Tick(MatchPeer& peer) {
    for (auto hook = peer.hooks.begin(); hook != peer.hooks.end();) {
        // The first tick takes 30 to 29 and sends about 96.7. The thirtieth sends 0, and the
        // chicken then goes from `hooks` to `cooked`, where StepMatch looks for it.
        hook->second -= 1;
        peer.SendAll(Ask::UpdateExecutionValue,
                     ByteWriter{}.Int32(hook->first).Float(HookAmountOf(hook->second)).Data());
        if (hook->second > 0) {
            ++hook;
            continue;
        }
        peer.cooked.push_back(hook->first);
        hook = peer.hooks.erase(hook);
    }
    for (auto cure = peer.cures.begin(); cure != peer.cures.end();) {
        auto& [wounded, progress] = cure->second;
        // The progress is sent as 25, 50, 75 and 100, and the cure finishes in the same tick as
        // the 100.
        progress = std::min(100, progress + static_cast<int>(CureStep));
        peer.SendAll(Ask::HealingInProgressRes,
                     ByteWriter{}.Int32(cure->first).UInt8(static_cast<uint8_t>(progress)).Data());
        if (progress < 100) {
            ++cure;
            continue;
        }
        // `wounded` refers into the entry itself, so it must be used before the entry is erased.
        peer.health[wounded] = Whole;
        peer.SendAll(Ask::HealingFinishRes, ByteWriter{}.Int32(cure->first).Int32(wounded).Data());
        cure = peer.cures.erase(cure);
    }
}

// A player has moved: the hunter treads on eggs; a chicken springs traps and draws birds.
void MatchPeer::Watch(int mover) {
    // The mover's place comes from `lastPlaces`, so the move must be stored there before this is
    // called.
    if (!confirms) return;
    Referee referee{*this, 0, 0, ByteReader{ByteView{}}};
    const auto seat = referee.SeatOf(mover);
    const auto place = referee.Place(mover);
    if (!seat || !place) return;
    if (seat->side == 0) {
        // This comes before the eggs because the hunter's branch returns after them.
        RunInto(mover, *place);
        for (auto egg = eggs.begin(); egg != eggs.end();) {
            if (Distance(egg->second, *place) > Trodden) {
                ++egg;
                continue;
            }
            SendAll(Ask::TreadOnEgg, ByteWriter{}.Int32(egg->first).Data());
            egg = eggs.erase(egg);
        }
        return;
    }
    if (referee.ChickensNear(*place, 0).empty()) return;  // Out, down or hooked: nothing notices it.
    for (auto trap = traps.begin(); trap != traps.end(); ++trap) {
        if (Distance(trap->second, *place) > Sprung) continue;
        // The hit is taken while the message is written, so the message carries the health that is
        // left after the trap.
        SendAll(Ask::TrapRes, ByteWriter{}.Int32(trap->first).Int32(mover).UInt8(referee.Hit(mover)).Data());
        traps.erase(trap);
        // A move springs one trap at most. The loop has to stop here in any case, since the
        // iterator is no longer valid after the erase.
        break;
    }
    for (const auto& [bird, at] : birds) {
        // A bird follows the first chicken that it sees and is not drawn away by another. The
        // chase is forgotten when the bird's time runs out.
        if (birdChases.contains(bird) || Distance(at, *place) > BirdSight) continue;
        birdChases[bird] = mover;
        SendAll(Ask::BirdChaseRes, ByteWriter{}.Int32(bird).Int32(mover).Data());
    }
}

// A charging hunter knocks each chicken that his way since his last move passes once per charge; every client hears
// of all that this move met in one message.
void MatchPeer::RunInto(int hunter, const std::array<float, 2>& place) {
    const auto rush = rushes.find(hunter);
    if (rush == rushes.end()) return;
    // A charge that was not ended is dropped at the hunter's next move after two seconds, and that
    // move hits nobody.
    if (Clock::Milliseconds() - rush->second.since > RushLastsMs) {
        rushes.erase(rush);
        return;
    }
    // On a charge without a starting place the way has no length, so it reaches just what is near
    // the hunter now. The new place is stored at once as the start of the next move's way.
    const std::array<float, 2> from = rush->second.from.value_or(place);
    rush->second.from = place;
    Referee referee{*this, 0, 0, ByteReader{ByteView{}}};
    ByteWriter hits;
    for (const Seat& seat : AllSeats()) {
        const auto at = referee.Place(seat.netId);
        if (seat.side != 1 || !at || rush->second.met.contains(seat.netId) || referee.ChickensNear(*at, 0).empty() ||
            DistanceFromWay(*at, from, place) > RushReach) {
            continue;
        }
        // Marks the chicken for the rest of this charge, so that the hunter's next moves past it
        // do not hit it again.
        rush->second.met.insert(seat.netId);
        hits.Int32(hunter).Int32(seat.netId).UInt8(referee.Hit(seat.netId));
    }
    // A move that met nobody sends no message.
    if (!hits.Data().empty()) SendAll(Ask::DantiChargeHit, hits.Data());
}

// The first gear that the server knows of within a bomb's reach, and what is left of it once the bomb has gone off
// there; -1 and 0 when none is.
std::pair<int, float> MatchPeer::BlastGear(const std::array<float, 2>& at) {
    for (int gear = 0; gear < static_cast<int>(gears.size()); ++gear) {
        // A gear's place has three coordinates, and the first and the third are the ones on the
        // ground. The search goes by the gear's number, so of two gears in reach the lower number
        // takes the blast, not the nearer one.
        if (Distance({gears[gear][0], gears[gear][2]}, at) > GearBlastReach) continue;
        if (finishedGears.contains(gear)) continue;
        const auto open = openGears.find(gear);
        const auto bombed = bombedGears.find(gear);
        // The health of an open gear comes before the bombed one, since work goes on from there
        // and lowers it further. An untouched gear goes from 100 to 66, then to 32, and the third
        // blast finishes it.
        const float left = std::max(0.0f, (open != openGears.end()       ? open->second
                                           : bombed != bombedGears.end() ? bombed->second
                                                                         : GearFull) -
                                              GearBlast);
        if (open != openGears.end()) open->second = left;
        // This is kept also for a gear that nobody has opened yet, so that Confirm lets the work
        // start from there.
        bombedGears[gear] = left;
        if (left <= 0) {
            openGears.erase(gear);
            finishedGears.insert(gear);
        }
        return {gear, left};
    }
    return {-1, 0.0f};
}

void MatchPeer::Later(int64_t afterMs, std::function<void()> work) {
    // The work runs in the first StepMatch after its time, so it may come late but not early.
    // StepMatch takes the entry out before it runs it, so the work may itself call Later.
    timers.emplace(Clock::Milliseconds() + afterMs, std::move(work));
}

uint8_t MatchPeer::HealthOf(int netId) const {
    // A player without an entry has not been hit and is Whole. Asking does not add an entry.
    const auto found = health.find(netId);
    return found == health.end() ? uint8_t{Whole} : found->second;
}

std::vector<int> MatchPeer::Caught() const {
    std::vector<int> caught;
    for (const Seat& seat : AllSeats()) {
        // This takes every chicken that has not escaped, including one that is still running about
        // unhurt.
        if (seat.side == 1 && std::ranges::find(escaped, seat.netId) == escaped.end()) caught.push_back(seat.netId);
    }
    return caught;
}

// What a confirmed request leaves for a client that comes back: the dog, the ash spots, the bomb piles, the hunters'
// charges and when each player last used its second and fourth skill.
// Where the dog is and what it is doing, as its owner's requests leave it.
bool MatchPeer::NoteDog(size_t client, const Frame& frame) {
    // Reads the request again from its first byte. It returns true for the dog's requests, even
    // when it changes nothing, and NoteState then stops.
    ByteReader in{frame.payload};
    switch (frame.type) {
        case Ask::CreateDogReq:
            // The five bytes are the flag and the id that DogRecord fills in for the answer. The
            // request's own values there are not used.
            in.Skip(5);
            // Sets the whole record anew, so nothing of an earlier dog's pursuit or hold remains.
            dog = {.owner = in.Int32()};
            in.Skip(4);
            dog.at = {in.Float(), in.Float()};
            in.Skip(1);
            dog.skin = in.UInt8();
            return true;
        case Ask::DogBeginPursuitReq:
            in.Skip(5);
            dog.pursuit = in.Int32();
            dog.state = 1;
            dog.at = {in.Half(), in.Half()};
            // Sending the dog after someone counts as a use of the first skill slot by the hunter,
            // whom ActorOf finds for this request.
            slotUses[ActorOf(client, frame)][0] = serverTime;
            return true;
        case Ask::DogBeginCaptureReq:
            in.Skip(5);
            dog.capture = in.Int32();
            dog.pursuit = -1;
            dog.state = 2;
            return true;
        // A dog that goes back keeps its owner, place and look, and the rest returns to its
        // starting values, the hold included.
        case Ask::DogBeginBackReq: dog = {.owner = dog.owner, .at = dog.at, .skin = dog.skin}; return true;
        case Ask::DogBeAtkReq:
            // Skips the flag, the dog's id and four more bytes to reach the same damage that
            // AnswerPets reads at byte 9.
            in.Skip(9);
            dog.holdLeft = std::max(0.0f, dog.holdLeft - in.Float());
            return true;
        case Ask::DogMoveReq:
            // A move from any other client is ignored here just as AnswerPets ignores it, so the
            // noted place agrees with what the clients were sent.
            if (client == dogClient) dog.at = {in.Half(), in.Half()};
            return true;
        default: return false;
    }
}

void MatchPeer::NoteState(size_t client, const Frame& frame) {
    if (NoteDog(client, frame)) return;
    ByteReader in{frame.payload};
    const int actor = ActorOf(client, frame);
    const auto used = [&](size_t slot) { slotUses[actor][slot] = serverTime; };
    // Takes one charge of that kind but does not go below 0, and notes the time of this use even
    // when no charge was left.
    const auto spend = [&](size_t kind) {
        Charges& stock = charges[actor][kind];
        if (stock.count > 0) --stock.count;
        stock.since = serverTime;
    };
    switch (frame.type) {
        case 188: {
            in.Skip(4);
            const int spot = in.Int32();
            const uint8_t kind = in.UInt8();
            ashSpots[spot] = {kind, in.UInt8()};
            break;
        }
        case Ask::GetABombReq:
        case Ask::AI_GetABombReq:
            if (frame.type == Ask::AI_GetABombReq) in.Skip(4);
            // The pile is a four-byte number when a bomb is picked up but a single byte when the
            // hunter hits the pile, so the two reads must not be swapped.
            pileReadyAt[in.Int32()] = serverTime + PileEmptyMs;
            break;
        case Ask::ZarnHitBombReq:
        case Ask::ZarnRushHitBombReq: pileReadyAt[in.UInt8()] = serverTime + PileEmptyMs; break;
        case Ask::AI_ZarnHitBombReq:
        case Ask::AI_ZarnRushHitBombReq:
            in.Skip(4);
            pileReadyAt[in.UInt8()] = serverTime + PileEmptyMs;
            break;
        // A trap and a shot both draw on charge kind 0, and a bird draws on kind 1. The skill slot
        // is a separate matter: a trap uses slot 0, while a bird and a shot use slot 1.
        case Ask::CreateTrapReq: spend(0), used(0); break;
        case Ask::CreateBirdReq: spend(1), used(1); break;
        case Ask::ShootingReq:
        case Ask::AI_ShootingReq:
            if (frame.type == Ask::AI_ShootingReq) in.Skip(4);
            // A shooting request that fired nothing costs neither a charge nor the skill's time.
            if (in.UInt8() != 0) spend(0), used(1);
            break;
        // The other second and fourth skills that the server hears of.
        case 219:
        case 201:
        case 264:
        case Ask::LayEggReq:
        case Ask::AI_LayEggReq:
        case Ask::HealingReq:
        case Ask::AI_HealingReq:
        case 100:
        case Msg::GetSnapshotReq:
        case Msg::AI_GetSnapshotReq:
        case 217:
        case 267:
        case 225:
        case 259: used(0); break;
        case 199:
        case 265:
        case 120:
        case 272:
        case 227:
        case 258: used(1); break;
        default: break;
    }
}

// The state of the match's objects for a client that comes back: broken boxes, the gears and what is left of them,
// broken obstacles, live birds, armed traps, the dog, the ash spots, then its own charges and skill times and the
// bomb piles.
Bytes MatchPeer::ObjectStates(size_t client) const {
    ByteWriter data;
    // The numbers of gears, obstacles, birds, traps, ash spots and piles go out as single bytes,
    // so none of these lists may grow past 255.
    data.UInt64(brokenBoxes).UInt8(static_cast<uint8_t>(gears.size()));
    for (int index = 0; const auto& [x, y, z] : gears) {
        const auto open = openGears.find(index);
        const auto bombed = bombedGears.find(index);
        // A finished gear comes first, as `bombedGears` may still have an entry for it. The rest
        // follows the order that BlastGear uses: open, then bombed, then untouched at 100.
        const float left = finishedGears.contains(index) ? 0
                           : open != openGears.end()     ? open->second
                           : bombed != bombedGears.end() ? bombed->second
                                                         : GearFull;
        data.Half(x).Half(y).Half(z).Float(left).UInt8(0);
        ++index;
    }
    data.UInt8(static_cast<uint8_t>(brokenObstacles.size()));
    for (const int obstacle : brokenObstacles) data.Int32(obstacle);
    data.UInt8(static_cast<uint8_t>(birds.size()));
    for (const auto& [bird, at] : birds) {
        const auto chase = birdChases.find(bird);
        // -1 tells the client that the bird follows nobody yet.
        data.UInt8(0).Int32(bird).Float(at[0]).Float(at[1]).Int32(chase == birdChases.end() ? -1 : chase->second);
    }
    data.UInt8(static_cast<uint8_t>(traps.size()));
    for (const auto& [trap, at] : traps) data.UInt8(0).Int32(trap).Float(at[0]).Float(at[1]);
    // The dog's fields follow this byte only when there is a dog, so a reader has to test it
    // before going on.
    data.UInt8(dogId != 0);
    if (dogId != 0) {
        data.Int32(dogId).Int32(dog.owner).Int32(dog.pursuit).Int32(dog.capture).Int32(dog.state);
        data.Float(dog.at[0]).Float(dog.at[1]).Float(dogHp).Float(dog.holdLeft).UInt8(dog.skin);
    }
    data.UInt8(static_cast<uint8_t>(ashSpots.size()));
    for (const auto& [spot, kind] : ashSpots) data.Int32(spot).UInt8(kind.first).UInt8(kind.second);

    // What comes before is the same for every client, and the charges and skill times from here on
    // belong to the one that comes back.
    const int self = clients.at(client).netId;
    const auto stock = charges.find(self);
    for (uint8_t kind = 0; kind < 2; ++kind) {
        // A player that has used no charge yet has no entry, and the starting values of Charges
        // are sent for it.
        const Charges left = stock == charges.end() ? Charges{} : stock->second[kind];
        data.UInt8(kind).UInt8(left.count).UInt32(left.since);
    }
    const auto uses = slotUses.find(self);
    const std::array<uint32_t, 2> times = uses == slotUses.end() ? std::array<uint32_t, 2>{} : uses->second;
    // The leading bytes 0 and 1 mark the two kinds of charges, 2 marks the skill times and 3 the
    // bomb piles.
    data.UInt8(2).UInt32(times[0]).UInt32(times[1]);
    data.UInt8(3).UInt8(static_cast<uint8_t>(bombPiles.size()));
    for (int pile = 0; const auto& [x, z] : bombPiles) {
        const auto ready = pileReadyAt.find(pile);
        // A pile's number is its place in the list. 0 as the time means that nobody has emptied it
        // so far.
        data.Int32(pile).Half(x).Half(z).UInt32(ready == pileReadyAt.end() ? 0 : ready->second);
        ++pile;
    }
    return data.Data();
}
