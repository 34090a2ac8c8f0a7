// Gears and obstacles: opening a gear, super-opening it, and repairing an obstacle that the hunter broke.
#include "match/WorldLimits.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "net/match/FNetworkCtrl.h"
#include "net/match/RequestWiring.h"

using Character = Ref<CharacterCtrl>;

namespace {

// Throws rather than returning empty, so callers use the result without a null check. The instance
// is looked up afresh on each call, so code in a deferred step gets the one of that moment.
Ref<G_LevelControl> Driver() {
    const Ref<G_LevelControl> driver = G_LevelControl::Instance();
    if (!driver) throw BadMessage{"no match is running"};
    return driver;
}

// Applies to the character of the named player in the next in-match step.
Deferred ForCharacter(int netId, std::function<void(CharacterCtrl&)> apply) {
    // The id is captured, not the character, so the lookup happens when the step runs; a character
    // that is gone by then is skipped.
    return [netId, apply = std::move(apply)](FNetworkCtrl& net) {
        if (const Character character = net.ChickenOf(netId)) apply(*character);
    };
}

// The fields must be read in wire order, the unused ones too, since each read moves on to the
// next: 4 bytes of opener, 4 of time, 1 of count, then the gear in the tenth byte.
Deferred ReadOpenGearRes(FNetworkCtrl&, ByteReader& in) {
    const int opener = in.Int32();
    in.UInt32();  // The server's time, which the opening does not need.
    in.UInt8();   // How many open it.
    const int gear = in.UInt8();
    return ForCharacter(opener, [gear](CharacterCtrl& character) { character.Net_SetOpenGear(gear); });
}

Deferred ReadCancelOpenGearRes(FNetworkCtrl&, ByteReader& in) {
    const int netId = in.Int32();
    // Read only to get past it: ending an opening takes no gear.
    in.UInt8();
    return ForCharacter(netId, [](CharacterCtrl& character) { character.Net_SetEndOpenGear(); });
}

// Sets the value at once instead of returning a deferred step, so Driver() throws straight from
// the read when no match runs.
void ReadUpdateGearProgress(FNetworkCtrl&, ByteReader& in) {
    const int gear = in.UInt8();
    const float value = WorldLimits::ReadAmount(in);
    Driver()->Net_UpdateGearHp(gear, value);
}

Deferred ReadGearFinishRes(FNetworkCtrl&, ByteReader& in) {
    const int gear = in.UInt8();
    // A finished gear is a progress update with the value 0. Driver() is called inside the step,
    // so the driver need not exist yet when the message is read.
    return [gear](FNetworkCtrl&) { Driver()->Net_UpdateGearHp(gear, 0); };
}

// Id and gear are four bytes each here, while the plain opening sends its gear in one.
Deferred ReadSuperOpenGearRes(FNetworkCtrl&, ByteReader& in) {
    const int netId = in.Int32(), gear = in.Int32();
    const uint32_t began = in.UInt32();
    return ForCharacter(netId, [=](CharacterCtrl& character) { character.Net_SetSuperOpenGear(gear, began); });
}

// Reads the whole message and finds the driver before changing anything, so a short message or a
// missing match leaves both chicken and gear as they were.
void ReadFinishSuperOpenGearRes(FNetworkCtrl& net, ByteReader& in) {
    const Character chicken = net.ChickenOf(in.Int32());
    const int gear = in.Int32();
    const bool finished = in.UInt8() != 0;
    const float value = WorldLimits::ReadAmount(in);
    const Ref<G_LevelControl> driver = Driver();
    // Checked before the chicken's super-open ends, so that news of a gear the map lacks changes nothing.
    if (!IsListed(driver->list_gear, gear, "gear")) return;
    // A chicken without a character skips only this call; the gear still takes its new value.
    if (chicken) chicken->Net_SetEndSuperOpenGear(finished);
    driver->Net_UpdateGearHp(gear, value);
}

Deferred ReadRepairObstacleRes(FNetworkCtrl&, ByteReader& in) {
    // Declarators are evaluated left to right, so the id is read before the obstacle. As arguments
    // of a single call the two reads would have no fixed order.
    const int netId = in.Int32(), obstacle = in.Int32();
    const uint32_t began = in.UInt32();
    return ForCharacter(netId, [=](CharacterCtrl& character) { character.Net_SetMyStartRepairObs(obstacle, began); });
}

Deferred ReadFinishRepairingObsRes(FNetworkCtrl&, ByteReader& in) {
    const int netId = in.Int32(), obstacle = in.Int32();
    const bool ok = in.UInt8() != 0;
    // Captures copies, because the step runs after the reader's turn is over.
    return ForCharacter(netId, [=](CharacterCtrl& character) { character.Net_SetMyEndRepairObs(obstacle, ok); });
}

// Readers that return a Deferred go through Later with a slot, the void ones through Now. OnTheMap
// wraps the two that call Driver() while reading.
const MsgHandler Table[] = {
    Later(FMsgType::OpenGearRes, DrainSlot::OpenGear, ReadOpenGearRes),
    Later(FMsgType::CancelOpenGearRes, DrainSlot::CancelGear, ReadCancelOpenGearRes),
    OnTheMap(Now(FMsgType::UpdateGearProgress, ReadUpdateGearProgress)),
    Later(FMsgType::GearFinishRes, DrainSlot::GearFinish, ReadGearFinishRes),
    Later(FMsgType::SuperOpenGearRes, DrainSlot::SuperOpenGear, ReadSuperOpenGearRes),
    OnTheMap(Now(FMsgType::FinishSuperOpenGearRes, ReadFinishSuperOpenGearRes)),
    Later(FMsgType::RepairObstacleRes, DrainSlot::RepairObs, ReadRepairObstacleRes),
    Later(FMsgType::FinishRepairingObsRes, DrainSlot::RepairObsSuc, ReadFinishRepairingObsRes),
};

// ---- The requests. Gear indexes travel in one byte. ----

void WireOpenGear(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    // Both subscriptions below keep their own copy of this lambda, but it refers to the client,
    // which must outlive them. For gear 3 a player sends the single byte 3, a bot its four-byte id
    // and then 3.
    const auto send = [&net, isBot](FMsgType own, FMsgType bot, Character chicken, int gear) {
        ByteWriter payload;
        if (isBot) payload.Int32(chicken->NetID);
        net.SendData(isBot ? bot : own, payload.UInt8(static_cast<uint8_t>(gear)));
    };
    character.Net_OnOpenGear.Add(&net, [send](Character chicken, int gear) {
        send(FMsgType::OpenGearReq, FMsgType::AI_OpenGearReq, chicken, gear);
    });
    character.Net_OnEndOpenGear.Add(&net, [send](Character chicken, int gear) {
        send(FMsgType::CancelOpenGearReq, FMsgType::AI_CancelOpenGearReq, chicken, gear);
    });
}

// Bots and players share one message type here, and the chicken's id is in it for both, so the bot
// flag goes unused.
void WireSuperOpenGear(FNetworkCtrl& net, CharacterCtrl& character, bool) {
    character.Net_OnSuperOpenGear.Add(&net, [&net](Character chicken, int gear) {
        net.SendData(FMsgType::SuperOpenGearReq, ByteWriter{}.Int32(chicken->NetID).Int32(gear));
    });
    character.Net_OnEndSuperOpenGear.Add(&net, [&net](Character chicken, int gear, bool finished) {
        net.SendData(FMsgType::FinishSuperOpenGearReq,
                     ByteWriter{}.Int32(chicken->NetID).Int32(gear).UInt8(finished ? 1 : 0));
    });
}

// The engineer's id is sent in either case; only the message type tells a bot from a player.
void WireRepairObstacle(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    character.Net_OnMyStartRepairObs.Add(&net, [&net, isBot](Character engineer, int obstacle) {
        net.SendData(isBot ? FMsgType::AI_RepairObstacleReq : FMsgType::RepairObstacleReq,
                     ByteWriter{}.Int32(engineer->NetID).Int32(obstacle));
    });
    character.Net_OnMyEndRepairObs.Add(&net, [&net, isBot](Character engineer, int obstacle, bool ok) {
        net.SendData(isBot ? FMsgType::AI_FinishRepairingObsReq : FMsgType::FinishRepairingObsReq,
                     ByteWriter{}.Int32(engineer->NetID).Int32(obstacle).UInt8(ok ? 1 : 0));
    });
}

// Each entry has the same signature, which is why WireSuperOpenGear takes a flag it ignores.
const RequestWire Wires[] = {WireOpenGear, WireSuperOpenGear, WireRepairObstacle};

}  // namespace

// The span points into a static array, so it stays valid for the whole run.
std::span<const MsgHandler> GearHandlers() {
    return Table;
}

std::span<const RequestWire> GearWires() {
    return Wires;
}
