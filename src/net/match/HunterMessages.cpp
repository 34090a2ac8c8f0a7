// The hunter's actions: the swing, breaking obstacles and boxes, the hook, the speed burst and the rage.
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "match/WorldLimits.h"
#include "match/characters/CharacterCtrl.h"
#include "net/match/FNetworkCtrl.h"
#include "net/match/RequestWiring.h"

using Character = Ref<CharacterCtrl>;

namespace {

// The character of a named player, or empty when the id names nobody or the character is gone; a player of the
// other side fails the message.
Character CharacterOf(FNetworkCtrl& net, int netId, bool chicken) {
    // Unknown ids are sorted out first, so the side's own lookup, which fails on a player of the
    // other side, is asked only about somebody in the match.
    if (!FNetPlayerInfo::IsPlayerId(netId) || !net.FindPlayer(netId)) return {};
    return chicken ? net.ChickenOf(netId) : net.HunterOf(netId);
}

// A match without a hunter throws, but a hunter whose character is not there comes back empty, so
// callers still have to test the result.
Character HunterCharacter(FNetworkCtrl& net) {
    const FNetPlayerInfo* hunter = net.Killer();
    if (!hunter) throw BadMessage{"no hunter in the match"};
    return hunter->CharCtrl;
}

// One message covers a miss and a hit. With chicken id 0 the hunter just swings; with a chicken
// found and health 1, the hunter gets the hit and the chicken its health of 1.
void ReadZarnAttackRes(FNetworkCtrl& net, ByteReader& in) {
    const int hunterId = in.Int32(), chickenId = in.Int32();
    const int health = in.UInt8();
    const Character hunter = CharacterOf(net, hunterId, false);
    if (!hunter) {
        // Id 0 is dropped without a warning; any other id that finds no hunter is logged.
        if (hunterId != 0) Log::Warning("Dropped a swing of {}, who is not a hunter of the match", hunterId);
        return;
    }
    const Character chicken = CharacterOf(net, chickenId, true);
    if (!chicken && chickenId != 0)
        Log::Warning("A swing of {} missed {}, who is not a chicken of the match", hunterId, chickenId);
    // An unknown chicken is logged above, yet the swing still plays as a miss.
    if (!chicken) return hunter->Net_SetAttackStart();
    hunter->Net_SetAttackCK(chicken, health, false);
    chicken->Net_SetCkHP(health, false);
}

void ReadDestoryBlockRes(FNetworkCtrl& net, ByteReader& in) {
    const int index = in.Int32();
    // The message names no hunter, only the obstacle, so it goes to the hunter of the match.
    if (const Character hunter = HunterCharacter(net)) hunter->Net_SetAttackObs(index, 0, false);
}

void ReadZarnRushRes(FNetworkCtrl& net, ByteReader& in) {
    const Character hunter = net.HunterOf(in.Int32());
    // Only the value 1 turns the burst on; 0 and any other byte turn it off.
    const bool on = in.UInt8() == 1;
    if (hunter) hunter->Net_SetLmSpeed(on);
}

Deferred ReadExecutionStartRes(FNetworkCtrl&, ByteReader& in) {
    const int hunterId = in.Int32(), chickenId = in.Int32();
    const float value = WorldLimits::ReadAmount(in);
    // The amount is read now, but both characters are looked up when the step runs, so the checks
    // below see the state that the hook will change.
    return [=](FNetworkCtrl& net) {
        const Character hunter = net.HunterOf(hunterId);
        const Character chicken = net.ChickenOf(chickenId);
        // A hook joins two characters, so neither is touched unless both are there.
        if (!hunter || !chicken) return;
        // A chicken in his hand or on the fire already is that hook told again, which would score it again.
        if (hunter->ckCook == chicken || chicken->beHonged) {
            return Log::Warning("Dropped a second hook of {} by {}", chickenId, hunterId);
        }
        hunter->Net_SetHongCK(chicken);
        // Sets the first value of the hook; ReadUpdateExecutionValue passes later ones to the same
        // method.
        chicken->Net_UpdateMyHongState(value);
    };
}

void ReadUpdateExecutionValue(FNetworkCtrl& net, ByteReader& in) {
    const Character chicken = net.ChickenOf(in.Int32());
    const float value = WorldLimits::ReadAmount(in);
    if (chicken) chicken->Net_UpdateMyHongState(value);
}

Deferred ReadAttackBoxRes(FNetworkCtrl&, ByteReader& in) {
    const int netId = in.Int32(), box = in.Int32();
    return [=](FNetworkCtrl& net) {
        if (const Character hunter = net.HunterOf(netId)) hunter->Net_SetAttackBox(box, false);
    };
}

// The hook and the box wait for their slots, while the other messages are applied as they are
// read.
const MsgHandler Table[] = {
    Now(FMsgType::ZarnAttackRes, ReadZarnAttackRes),
    OnTheMap(Now(FMsgType::DestoryBlockRes, ReadDestoryBlockRes)),
    Now(FMsgType::ZarnRushRes, ReadZarnRushRes),
    Later(FMsgType::ExecutionStartRes, DrainSlot::PlayerExecution, ReadExecutionStartRes),
    Now(FMsgType::UpdateExecutionValue, ReadUpdateExecutionValue),
    Later(FMsgType::AttackBoxRes, DrainSlot::AttackBox, ReadAttackBoxRes),
};

// ---- The requests. ----

ByteWriter& WriteFacing(ByteWriter& writer, const CharacterCtrl& hunter) {
    const Vec3 forward = hunter.object->Forward();
    // A zero vector is passed on as it is, since normalizing would divide by its length of 0 and
    // send NaN. A forward of (3, 0, 4) has length 5 and goes out as 0.6 and 0.8; the height is
    // left out.
    const Vec3 facing = glm::length(forward) > 0 ? glm::normalize(forward) : forward;
    return writer.Float(facing.x).Float(facing.z);
}

void WireAttack(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    character.Net_OnAttackStart.Add(&net, [&net, isBot](Character hunter) {
        ByteWriter payload;
        // Chosen for its effect on the payload, not its value: a bot's id takes four bytes, a
        // player's zero just one. The facing follows in both cases.
        isBot ? payload.Int32(hunter->NetID) : payload.UInt8(0);
        net.SendData(isBot ? FMsgType::AI_ZarnAttackReq : FMsgType::ZarnAttackReq, WriteFacing(payload, *hunter));
    });
}

// Only the obstacle's index is sent, and ReadDestoryBlockRes likewise reads nothing but an index.
void WireObstacle(FNetworkCtrl& net, CharacterCtrl& character, bool) {
    character.Net_OnAttackObs.Add(&net, [&net](Character, int obstacle, int) {
        net.SendData(FMsgType::DestoryBlockReq, ByteWriter{}.Int32(obstacle));
    });
}

void WireRush(FNetworkCtrl& net, CharacterCtrl& character, bool) {
    character.Net_OnLmSpeed.Add(&net, [&net](Character hunter, bool on) {
        // Sent as exactly 1 or 0, matching the reader, which takes only 1 as on.
        net.SendData(FMsgType::ZarnRushReq, ByteWriter{}.Int32(hunter->NetID).UInt8(on ? 1 : 0));
    });
}

void WireRage(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    // This event passes no character, so the id is copied at wiring time and must already be set
    // by then.
    const int botId = character.NetID;
    character.Net_OnEscTime.Add(&net, [&net, isBot, botId] {
        if (isBot) return net.SendData(FMsgType::AI_ZarnMadReq, ByteWriter{}.Int32(botId));
        net.SendData(FMsgType::ZarnMadReq, ByteWriter{}.UInt8(1));
    });
}

void WireHook(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    character.Net_OnHongCK.Add(&net, [&net, isBot](Character hunter, Character chicken) {
        // An empty chicken is sent as id 0 instead of being dereferenced. A bot's message puts the
        // hunter's id before it; a player's carries the chicken alone.
        const int chickenId = chicken ? chicken->NetID : 0;
        if (!isBot) return net.SendData(FMsgType::ExecutionStartReq, ByteWriter{}.Int32(chickenId));
        net.SendData(FMsgType::AI_ExecutionStartReq, ByteWriter{}.Int32(hunter->NetID).Int32(chickenId));
    });
}

void WireBox(FNetworkCtrl& net, CharacterCtrl& character, bool) {
    character.Net_OnAttackBox.Add(&net, [&net](Character hunter, int box) {
        net.SendData(FMsgType::AttackBoxReq, ByteWriter{}.Int32(hunter->NetID).Int32(box));
    });
}

// The client and the character are passed to each of these, along with the bot flag that some of
// them ignore.
const RequestWire Wires[] = {WireAttack, WireObstacle, WireRush, WireRage, WireHook, WireBox};

}  // namespace

std::span<const MsgHandler> HunterHandlers() {
    return Table;
}

std::span<const RequestWire> HunterWires() {
    return Wires;
}
