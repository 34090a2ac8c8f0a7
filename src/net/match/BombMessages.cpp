// Bombs: a chicken takes one from a pile, carries it and drops it; the hunter knocks piles over; bombs explode.
// Quick messages travel here too.
#include <cstdint>

#include "engine/core/Log.h"
#include "match/WorldLimits.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/driver/G_LevelControl.h"
#include "net/match/FNetworkCtrl.h"
#include "net/match/RequestWiring.h"

using Character = Ref<CharacterCtrl>;

namespace {

// A pile that the map has; an answer naming another is dropped.
bool PileKnown(int pile) {
    // Two failures are told apart: without a level the message itself is bad and throws, while an
    // unknown pile is logged and only this piece of news is dropped.
    const Ref<G_LevelControl> driver = G_LevelControl::Instance();
    if (!driver) throw BadMessage{"no match is running"};
    if (driver->boomManager && driver->boomManager->GetBoomGroupById(pile)) return true;
    Log::Warning("Dropped news of bomb pile {}, which the map does not have", pile);
    return false;
}

void ReadGetABombRes(FNetworkCtrl& net, ByteReader& in) {
    const Character player = net.ChickenOf(in.Int32());
    const int pile = in.UInt8();
    const uint32_t refill = in.UInt32();
    // The fields are all read before this test, so a dropped answer is still consumed whole.
    // Without a player the pile is not looked up at all.
    if (player && PileKnown(pile)) player->Net_SetCKGetBoom(pile, refill);
}

void ReadDropBombRes(FNetworkCtrl& net, ByteReader& in) {
    const Character player = net.ChickenOf(in.Int32());
    const int bomb = in.Int32();
    const Vec3 place = ReadHalfPlace(in);
    if (player) player->Net_SetCKDropBoom(bomb, place);
}

void ReadZarnHitBombRes(FNetworkCtrl& net, ByteReader& in) {
    const Character player = net.HunterOf(in.Int32());
    // One byte, as in the hunter's requests, so piles 0 to 255 can be named.
    const int pile = in.UInt8();
    const uint32_t refill = in.UInt32();
    if (player && PileKnown(pile)) player->Net_SetLMHitBoom(pile, refill, false);
}

void ReadZarnRushHitBombRes(FNetworkCtrl& net, ByteReader& in) {
    const Character player = net.HunterOf(in.Int32());
    const int pile = in.UInt8();
    const uint32_t refill = in.UInt32();
    if (player && PileKnown(pile)) player->Net_SetRushBoom(pile, refill);
}

void ReadBombExplodeRes(FNetworkCtrl& net, ByteReader& in) {
    const int hunterId = in.Int32(), bomb = in.Int32(), gear = in.Int32();
    const float progress = WorldLimits::ReadAmount(in);
    const Ref<G_LevelControl> driver = G_LevelControl::Instance();
    if (!driver) throw BadMessage{"no match is running"};
    // Has to come before any effect: when the manager does not accept the bomb, neither the
    // explosion nor the gear's progress is applied.
    if (!driver->boomManager || !driver->boomManager->TakeServerExplosion(bomb)) {
        Log::Warning("Dropped the explosion of bomb {}, which is not on the map", bomb);
        return;
    }
    // An id below the lowest player's means that no hunter is concerned. The explosion still goes
    // ahead, with an empty reference.
    const Character hunter = hunterId >= FNetPlayerInfo::LowestPlayerId ? net.HunterOf(hunterId) : Character{};
    driver->Net_SetBoomExp(bomb, hunter);
    // A negative number stands for no gear, while 0 is a real one.
    if (gear >= 0) driver->Net_UpdateGearHp(gear, progress);
}

Deferred ReadSMSRes(FNetworkCtrl&, ByteReader& in) {
    const uint8_t phrase = in.UInt8();
    const int sender = in.Int32();
    // On the wire the phrase comes before the sender, as SendShortMsg writes it, but MsgInfo takes
    // the sender first. Both are captured by value, since the call runs later.
    return [=](FNetworkCtrl& net) { net.OnShortMsg(MsgInfo{sender, phrase}); };
}

// The bomb messages act as soon as they are read and are wrapped in OnTheMap; the quick message
// waits in its slot and is not wrapped.
const MsgHandler Table[] = {
    OnTheMap(Now(FMsgType::GetABombRes, ReadGetABombRes)),
    OnTheMap(Now(FMsgType::DropBombRes, ReadDropBombRes)),
    OnTheMap(Now(FMsgType::ZarnHitBombRes, ReadZarnHitBombRes)),
    OnTheMap(Now(FMsgType::ZarnRushHitBombRes, ReadZarnRushHitBombRes)),
    OnTheMap(Now(FMsgType::BombExplodeRes, ReadBombExplodeRes)),
    Later(FMsgType::SMSRes, DrainSlot::QuickMessages, ReadSMSRes),
};

// ---- The requests. The hunter's name a pile in one byte, so a pile beyond it cannot be asked for. ----

void WirePiles(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    // The handlers hold the controller by reference, so it must outlive these subscriptions.
    character.Net_OnGetBoom.Add(&net, [&net, isBot](Character chicken, int pile) {
        ByteWriter payload;
        // A bot's request is led by its own id: bot 7 at pile 3 sends 7, 3, while the local player
        // sends just 3. The order matters, as the pile is appended in the call below.
        if (isBot) payload.Int32(chicken->NetID);
        net.SendData(isBot ? FMsgType::AI_GetABombReq : FMsgType::GetABombReq, payload.Int32(pile));
    });
    character.Net_OnDropBoom.Add(&net, [&net, isBot](Character chicken) {
        // The bot's message carries its id and the player's a single byte, so the two payloads are
        // not interchangeable.
        if (isBot) return net.SendData(FMsgType::AI_DropBombReq, ByteWriter{}.Int32(chicken->NetID));
        net.SendData(FMsgType::DropBombReq, ByteWriter{}.UInt8(1));
    });
}

void WireHunterPiles(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    // Shared by hitting and rushing, which differ only in their message types. The handlers below
    // keep copies of it, so it may go out of scope when this function returns.
    const auto send = [&net, isBot](FMsgType own, FMsgType bot, Character hunter, int pile) {
        // Pile 300, for example, would arrive as 300 - 256 = 44.
        if (pile < 0 || pile > UINT8_MAX) {
            // Cut to one byte it would name another pile.
            Log::Warning("Did not ask to knock over bomb pile {}, whose id does not fit in a byte", pile);
            return;
        }
        ByteWriter payload;
        if (isBot) payload.Int32(hunter->NetID);
        net.SendData(isBot ? bot : own, payload.UInt8(static_cast<uint8_t>(pile)));
    };
    character.Net_OnHitBoom.Add(&net, [send](Character hunter, int pile) {
        send(FMsgType::ZarnHitBombReq, FMsgType::AI_ZarnHitBombReq, hunter, pile);
    });
    character.Net_OnRushBoom.Add(&net, [send](Character hunter, int pile) {
        send(FMsgType::ZarnRushHitBombReq, FMsgType::AI_ZarnRushHitBombReq, hunter, pile);
    });
}

// A new wiring function must be listed here, as BombWires hands out nothing else.
const RequestWire Wires[] = {WirePiles, WireHunterPiles};

}  // namespace

std::span<const MsgHandler> BombHandlers() {
    // The table is static, so the span stays valid after the call.
    return Table;
}

std::span<const RequestWire> BombWires() {
    return Wires;
}

void FNetworkCtrl::SendShortMsg(uint8_t phrase, int senderId) {
    // ReadSMSRes reads the answer in this same order, one byte and then four.
    SendData(FMsgType::SMSReq, ByteWriter{}.UInt8(phrase).Int32(senderId));
}
