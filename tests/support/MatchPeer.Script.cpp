// The match peer's side of a running match when it plays the server for a program or a whole-match test: it confirms
// the requests that need no judging to every client, opens the gears that chickens work at, and ends the match.
#include <algorithm>

#include "engine/core/Time.h"
#include "support/MatchPeer.h"

namespace {

// The numbers that it speaks, written out here rather than taken from the client.
namespace Msg {
constexpr int32_t OpenGearReq = 58, GearFinishRes = 59, CancelOpenGearReq = 60, CancelOpenGearRes = 61,
                  UpdateGearProgress = 62, OpenGearRes = 58, GetSnapshotReq = 143, GetSnapshotRes = 144,
                  PlayerMoveReq = 9, GameSettle = 223, AI_OpenGearReq = 280, AI_CancelOpenGearReq = 279,
                  AI_GetSnapshotReq = 291;
}

constexpr float GearHp = 100, GearStep = 10;
constexpr int64_t GearStepMs = 1000;

// A request whose answer is its own payload, or a part of it, maybe with the asker's id in front.
struct Echo {
    int32_t request, answer;
    bool withAsker;             // The player's id goes in front.
    size_t skip = 0, keep = 0;  // Leaves out the first `skip` bytes, and keeps at most `keep` (0 all).
    bool withTime = false;      // The server's clock goes after.
};

// Switches, copies, ash spots, the repairman's charge and repair objects, and the muscle chicken's two skills.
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
};

}  // namespace

std::vector<MatchPeer::Seat> MatchPeer::AllSeats() const {
    std::vector<Seat> seats;
    for (const Client& client : clients) seats.push_back(client.seat);
    seats.insert(seats.end(), bots.begin(), bots.end());
    return seats;
}

void MatchPeer::FillSeats() {
    constexpr int Chickens = 4, ChickenTypes = 7;
    bots.clear();
    const auto count = [&](uint8_t side) {
        return std::ranges::count_if(clients,
                                     [&](const Client& client) { return client.queued && client.seat.side == side; });
    };
    int next = -10001;
    const auto seat = [&](uint8_t side, int16_t character, const char* name) {
        bots.push_back({next, side, character, name, static_cast<int16_t>(-next % 10)});
        --next;
    };
    if (count(0) == 0) seat(0, 1, "Bot Rex");
    static constexpr const char* Names[] = {"Bot Ada", "Bot Bea", "Bot Cid", "Bot Dot"};
    for (auto chickens = count(1); chickens < Chickens; ++chickens) {
        seat(1, static_cast<int16_t>((chickens + 1) % ChickenTypes), Names[chickens]);
    }
}

void MatchPeer::Confirm(size_t index, const Frame& frame) {
    const int asker = clients[index].netId;
    ByteReader in{frame.payload};
    if (runsGears) {
        const bool byBot = frame.type == Msg::AI_OpenGearReq || frame.type == Msg::AI_CancelOpenGearReq;
        const int opener = byBot && in.Remaining() >= 4 ? in.Int32() : asker;
        if ((frame.type == Msg::OpenGearReq || frame.type == Msg::AI_OpenGearReq) && in.Remaining() >= 1) {
            const uint8_t gear = in.UInt8();
            openGears.try_emplace(gear, GearHp);
            SendAll(Msg::OpenGearRes, ByteWriter{}.Int32(opener).UInt32(serverTime).UInt8(1).UInt8(gear).Data());
            return;
        }
        if ((frame.type == Msg::CancelOpenGearReq || frame.type == Msg::AI_CancelOpenGearReq) && in.Remaining() >= 1) {
            SendAll(Msg::CancelOpenGearRes, ByteWriter{}.Int32(opener).UInt8(in.UInt8()).Data());
            return;
        }
    }
    if (!confirms) return;
    if (frame.type == Msg::GetSnapshotReq || frame.type == Msg::AI_GetSnapshotReq) {
        // Where the asker last stood, whole and out of any box.
        const int who = frame.type == Msg::AI_GetSnapshotReq && in.Remaining() >= 4 ? in.Int32() : asker;
        const auto place = lastPlaces.find(who);
        if (place == lastPlaces.end()) return;
        SendAll(
            Msg::GetSnapshotRes,
            ByteWriter{}.UInt8(1).Int32(who).Float(place->second[0]).Float(place->second[1]).UInt8(2).UInt8(0).Data());
        return;
    }
    const auto echo = std::ranges::find(Echoes, frame.type, &Echo::request);
    if (echo == std::end(Echoes) || frame.payload.size() < echo->skip) return;
    ByteView rest = ByteView{frame.payload}.subspan(echo->skip);
    if (echo->keep > 0) rest = rest.first(std::min(rest.size(), echo->keep));
    ByteWriter answer;
    if (echo->withAsker) answer.Int32(asker);
    answer.Append(rest);
    if (echo->withTime) answer.UInt32(serverTime);
    SendAll(echo->answer, answer.Data());
}

void MatchPeer::StepMatch() {
    if (!gameStarted) return;
    const int64_t now = Clock::Milliseconds();
    // The time runs from when every client plays on the map, whatever each took to load it.
    const auto moves = [](const Client& client) {
        return std::ranges::any_of(client.received,
                                   [](const Frame& frame) { return frame.type == Msg::PlayerMoveReq; });
    };
    if (allInMapAt == 0 && std::ranges::all_of(clients, moves)) allInMapAt = now;
    if (settleAfterMs > 0 && settledMatches == 0 && allInMapAt > 0 && now - allInMapAt >= settleAfterMs) Settle();
    if (!runsGears || now - lastGearStep < GearStepMs) return;
    lastGearStep = now;
    for (auto gear = openGears.begin(); gear != openGears.end();) {
        gear->second = std::max(0.0f, gear->second - GearStep);
        SendAll(Msg::UpdateGearProgress,
                ByteWriter{}.UInt8(static_cast<uint8_t>(gear->first)).Float(gear->second).Data());
        if (gear->second > 0) {
            ++gear;
            continue;
        }
        SendAll(Msg::GearFinishRes, ByteWriter{}.UInt8(static_cast<uint8_t>(gear->first)).Data());
        gear = openGears.erase(gear);
    }
}

void MatchPeer::Settle(const std::vector<int>& dead) {
    const std::vector<Seat> seats = AllSeats();
    const auto record = [](ByteWriter& out, int netId, int coin) {
        out.Int32(netId).Int32(coin).Float(5).Int16(1).Int16(0).Int16(0);
    };
    ByteWriter settlement;
    settlement.UInt8(0);
    const auto hunter = std::ranges::find(seats, uint8_t{0}, &Seat::side);
    record(settlement, hunter == seats.end() ? 0 : hunter->netId, 10);
    std::vector<int> died, escaped;
    for (const Seat& seat : seats) {
        if (seat.side == 0) continue;
        (std::ranges::find(dead, seat.netId) != dead.end() ? died : escaped).push_back(seat.netId);
    }
    settlement.Int32(static_cast<int32_t>(died.size()));
    for (const int netId : died) record(settlement, netId, 5);
    settlement.Int32(static_cast<int32_t>(escaped.size()));
    for (const int netId : escaped) record(settlement, netId, 20);
    settlement.UInt8(static_cast<uint8_t>(died.size() + escaped.size()));
    SendAll(Msg::GameSettle, settlement.Data());
    ++settledMatches;
}
