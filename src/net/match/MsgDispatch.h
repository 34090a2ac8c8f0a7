#pragma once

// How the match client reads and writes messages.
//
// Reading. Each family of messages (link, lobby, players, summons and items, rooms) has one source file with a table
// of handlers, one line a message the server sends:
//
//     const MsgHandler LobbyTable[] = {
//         Now(FMsgType::PlayerEnterRoom, ReadPlayerEnterRoom),
//         Later(FMsgType::HealingRes, DrainSlot::HealingStart, ReadHealing),
//     };
//     std::span<const MsgHandler> LobbyHandlers() { return LobbyTable; }
//
// A `Now` handler applies the payload while the reader runs. A `Later` handler only reads it, and answers what to
// apply; that waits in the slot's list until the next in-match step drains the slots in their order. To add a family,
// write its table, declare its function below, and name it in `Families` in MsgDispatch.cpp. A number may have one
// handler only, which the table's construction checks.
//
// News of the map's objects (piles and bombs, gears, obstacles, boxes, ash spots, eggs) is marked `OnTheMap`:
//
//     OnTheMap(Now(FMsgType::UpdateGearProgress, ReadUpdateGearProgress)),
//
// Such a message that comes once the match has formed but before its map is up is held, in order of arrival, and read
// once the map's objects stand (FNetworkCtrl::ReadHeldMapNews); read as it came, it would find nothing to act on.
// A rejoined match takes the state of its objects that it asks for in its place, except for what that state does not
// tell, which is marked `BeyondObjectStates` as well and read after it.
//
// A handler reads its payload through the ByteReader, which throws at its end; a handler that finds a count, an index
// or an id that cannot be right throws BadMessage. Either fails that message alone: it is logged and reported, and
// the reader goes on with the next one.
//
// Writing. A writer is a small function that packs a payload and hands it to FNetworkCtrl::SendData with its number:
//
//     void SendIAmConfirm(FNetworkCtrl& net) { net.SendData(FMsgType::IAmConfirm, ByteWriter{}.UInt8(1)); }
//
// Positions travel as two half floats, x and z (WritePlace); the receiver supplies the height.

#include <array>
#include <functional>
#include <mutex>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/core/Bytes.h"
#include "engine/core/Math.h"
#include "net/match/FMsgType.h"

class FNetworkCtrl;

// A message that the server should not have sent in this form.
class BadMessage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lists that the in-match step drains, in the order in which it drains them.
enum class DrainSlot : uint8_t {
    Detect,
    HealingStart,
    HealingStop,
    HealingFinish,
    OpenGear,
    GearFinish,
    CancelGear,
    PlayerExecution,
    StopHelp,
    HelpStart,
    FinishHelp,
    Escape,
    HealingInProgress,
    QuickMessages,
    BirdCreated,
    BirdChase,
    BirdDeath,
    TrapCreated,
    TrapTriggered,
    AttackBox,
    SuperOpenGear,
    RepairObs,
    RepairObsSuc,
    CharacterRecords,
    // The dog's news, after its own movement sample has gone out: its chases, catches, returns, strikes, moves.
    DogPursuit,
    DogCapture,
    DogBack,
    DogStruck,
    DogMove,
    Count
};

using ApplyNow = void (*)(FNetworkCtrl& net, ByteReader& payload);
using Deferred = std::function<void(FNetworkCtrl& net)>;
using ApplyLater = Deferred (*)(FNetworkCtrl& net, ByteReader& payload);

struct MsgHandler {
    FMsgType type = FMsgType::Default;
    ApplyNow now = nullptr;
    ApplyLater later = nullptr;
    DrainSlot slot = DrainSlot::Count;
    bool onTheMap = false;            // Waits for the map's objects while the map of the match is not up.
    bool beyondObjectStates = false;  // Held, it is read even after the state of the objects that a rejoin asks for.
};

constexpr MsgHandler Now(FMsgType type, ApplyNow apply) {
    return {type, apply, nullptr, DrainSlot::Count};
}
constexpr MsgHandler Later(FMsgType type, DrainSlot slot, ApplyLater read) {
    return {type, nullptr, read, slot};
}
constexpr MsgHandler OnTheMap(MsgHandler handler) {
    handler.onTheMap = true;
    return handler;
}
// News of the map that the state of the objects asked for by a rejoin does not tell (the eggs).
constexpr MsgHandler BeyondObjectStates(MsgHandler handler) {
    handler.beyondObjectStates = true;
    return handler;
}

// The families.
std::span<const MsgHandler> LinkHandlers();
std::span<const MsgHandler> LobbyHandlers();
std::span<const MsgHandler> PlayersHandlers();
std::span<const MsgHandler> HunterHandlers();
std::span<const MsgHandler> GearHandlers();
std::span<const MsgHandler> ChickenHandlers();
std::span<const MsgHandler> BombHandlers();
std::span<const MsgHandler> DogHandlers();
std::span<const MsgHandler> BirdAndTrapHandlers();
std::span<const MsgHandler> ItemHandlers();
std::span<const MsgHandler> SkillHandlers();
std::span<const MsgHandler> CharacterSkillHandlers();
std::span<const MsgHandler> RoomHandlers();

// Number to handler, over all families.
class MsgDispatch {
public:
    static const MsgDispatch& Instance();
    explicit MsgDispatch(std::span<const std::span<const MsgHandler>> families);

    // Null for a number that this client does not read.
    const MsgHandler* Find(int32_t number) const;

private:
    std::array<const MsgHandler*, FMsg::Highest + 1> byNumber{};
};

// What the reader has put aside for the next in-match step. Each slot has its own lock, and no drain holds two.
class DrainLists {
public:
    void Push(DrainSlot slot, Deferred apply);
    // Applies the entries of the slots from `first` up to `end`, slot by slot, each in its order of arrival. A failing
    // entry is logged and skipped.
    void Drain(FNetworkCtrl& net, DrainSlot first, DrainSlot end);
    void Clear();

private:
    struct Slot {
        std::mutex mutex;
        std::vector<Deferred> entries;
    };
    std::array<Slot, static_cast<size_t>(DrainSlot::Count)> slots;
};

// Places and moves are read x and z; y is 0. A value that is not finite, or a place off the map or a move faster than
// anything runs, throws FormatError (WorldLimits.h); so does any other float of a message, read through WorldLimits.
ByteWriter& WritePlace(ByteWriter& writer, Vec3 place);  // x and z, as half floats.
Vec3 ReadHalfPlace(ByteReader& reader);
Vec3 ReadFloatPlace(ByteReader& reader);
Vec3 ReadHalfMove(ByteReader& reader);  // A velocity, in metres a second.
Vec3 ReadFloatMove(ByteReader& reader);
