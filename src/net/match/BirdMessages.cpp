// The hunter's birds and traps: the server makes them, sends birds after chickens, ends them and springs traps.
#include "match/characters/CharacterCtrl.h"
#include "match/world/summons/G_Bird.h"
#include "match/world/summons/G_Trap.h"
#include "net/match/FNetworkCtrl.h"

namespace {

constexpr float BirdHeight = 5;

Deferred ReadCreateBirdRes(FNetworkCtrl&, ByteReader& in) {
    const int bird = in.Int32();
    const Vec3 place = ReadFloatPlace(in);
    // The height in the message's place is not used: every bird starts at 5 above zero, over the x
    // and z that were sent.
    const BirdCreatInfo info{{place.x, BirdHeight, place.z}, bird, 0};
    // The record is copied into the deferred call, which therefore needs nothing from the reader
    // once the message is gone.
    return [info](FNetworkCtrl&) { G_Bird::CreatBird(info); };
}

Deferred ReadBirdChaseRes(FNetworkCtrl&, ByteReader& in) {
    const int bird = in.Int32();
    const BirdPursueInfo info{bird, in.Int32()};
    return [info](FNetworkCtrl&) { G_Bird::BirdPursuePlayer(info); };
}

Deferred ReadBirdDeathRes(FNetworkCtrl&, ByteReader& in) {
    const BirdDeathInfo info{in.Int32()};
    return [info](FNetworkCtrl&) { G_Bird::BirdnDeath(info); };
}

Deferred ReadCreateTrapRes(FNetworkCtrl&, ByteReader& in) {
    const int trap = in.Int32();
    // No one has been caught yet, so player and health are 0.
    const NetTrapInfo info{trap, ReadFloatPlace(in), 0, 0};
    return [info](FNetworkCtrl&) { G_Trap::CreatTrap(info); };
}

// The caught player's health changes at once, the trap a frame later.
Deferred ReadTrapRes(FNetworkCtrl& net, ByteReader& in) {
    // Declarators are initialised in order, so the trap's id is read before the player's.
    const int trap = in.Int32(), player = in.Int32();
    const uint8_t health = in.UInt8();
    // An id that is no player's skips the health but still springs the trap.
    if (FNetPlayerInfo::IsPlayerId(player)) {
        if (const Ref<CharacterCtrl> caught = net.ChickenOf(player)) caught->Net_SetCkHP(health, false);
    }
    // TrapBeTrigger finds the trap by its id, so the place stays empty. The same health goes along
    // and reaches the chicken again through BeHit_Trap.
    const NetTrapInfo info{trap, {}, player, health};
    return [info](FNetworkCtrl&) { G_Trap::TrapBeTrigger(info); };
}

// Ties each message to its reader and to the slot its deferred call waits in; a message missing
// here has no handler from this table.
const MsgHandler Table[] = {
    Later(FMsgType::CreateBirdRes, DrainSlot::BirdCreated, ReadCreateBirdRes),
    Later(FMsgType::BirdChaseRes, DrainSlot::BirdChase, ReadBirdChaseRes),
    Later(FMsgType::BirdDeathRes, DrainSlot::BirdDeath, ReadBirdDeathRes),
    Later(FMsgType::CreateTrapRes, DrainSlot::TrapCreated, ReadCreateTrapRes),
    Later(FMsgType::TrapRes, DrainSlot::TrapTriggered, ReadTrapRes),
};

}  // namespace

std::span<const MsgHandler> BirdAndTrapHandlers() {
    return Table;
}

// Neither request names the summon: the server gives the ids.
void FNetworkCtrl::SetupABird(Vec3 point) {
    // Only the ground place is sent: (4, 1, 9) goes out as 4 and 9.
    SendData(FMsgType::CreateBirdReq, ByteWriter{}.Float(point.x).Float(point.z));
}

void FNetworkCtrl::SetupATrap(Vec3 point) {
    // G_Trap::CreatTrapReq checks the number of armed traps before calling this; nothing is
    // checked here.
    SendData(FMsgType::CreateTrapReq, ByteWriter{}.Float(point.x).Float(point.z));
}
