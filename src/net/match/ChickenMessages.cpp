// The chickens' actions: eggs, revealing the hunter, curing, rescuing, escaping and hiding in boxes.
#include "match/characters/CharacterCtrl.h"
#include "net/match/FNetworkCtrl.h"
#include "net/match/RequestWiring.h"

using Character = Ref<CharacterCtrl>;

namespace {

// Gives null where the record has no character, so the callers here test the result before they
// use it.
Character CharacterOfRecord(FNetworkCtrl& net, int netId) {
    return net.ChickenOf(netId);
}

// Byte 0 is onFloor and every other value onHong, so no byte is refused. WireHelp writes the same
// mapping the other way round, as 0 and 1, and the two must change together.
CkHelpType ReadHelpType(ByteReader& in) {
    return in.UInt8() == 0 ? CkHelpType::onFloor : CkHelpType::onHong;
}

// Whether an answer needs the character that it acts on: a start does; an end still ends the doer's own action.
enum class Target { Needed, Optional };

// Two characters for the next in-match step: the one that acts, and the one that it acts on.
Deferred ForPair(int actor, int target, Target need, std::function<void(CharacterCtrl&, Character)> apply) {
    // The ids are captured and not the characters, so both are looked up when the step runs and a
    // character that came or went since the message was read is judged as it stands then.
    return [=, apply = std::move(apply)](FNetworkCtrl& net) {
        const Character doer = CharacterOfRecord(net, actor);
        const Character other = CharacterOfRecord(net, target);
        // The doer is needed in both cases, as apply takes it by reference. With Target::Optional
        // the other may be null, and apply passes that null on.
        if (!doer || (!other && need == Target::Needed)) {
            Log::Warning("Dropped an answer of {} about {}, one of whom has no character in the match", actor, target);
            return;
        }
        apply(*doer, other);
    };
}

void ReadLayEggRes(FNetworkCtrl& net, ByteReader& in) {
    // Measured before the first read, because Remaining shrinks with each one. A message of 16
    // bytes ends with the place and gives egg -1; a longer one has the egg's id after it.
    const bool hasId = in.Remaining() > 16;
    const Character hen = net.ChickenOf(in.Int32());
    const uint32_t laid = in.UInt32();
    const Vec3 place = ReadFloatPlace(in);
    const int egg = hasId ? in.Int32() : -1;
    if (hen) hen->Net_SetDropEgg(place, laid, egg);
}

void ReadTreadOnEgg(FNetworkCtrl& net, ByteReader& in) {
    const Character me = net.myself.CharCtrl;
    while (in.Remaining() >= sizeof(int32_t)) {
        // Read before the test of me, since the loop ends only because each turn takes four bytes:
        // eight bytes name two eggs, and both are consumed even when this client has no character.
        const int egg = in.Int32();
        if (me) me->Net_DestroyEgg(egg, true);
    }
}

// A scout reveals the hunter, and a hunter who sniffs out reveals the chickens: either side may be named.
Deferred ReadDetectRes(FNetworkCtrl&, ByteReader& in) {
    // The fields are read at once, because the step runs after this call has returned and must not
    // hold on to the reader.
    const int netId = in.Int32();
    const uint32_t began = in.UInt32();
    return [=](FNetworkCtrl& net) {
        if (const Character revealer = net.PlayerRecord(netId).CharCtrl) revealer->Net_SetCheakLm(began);
    };
}

Deferred ReadHealingRes(FNetworkCtrl&, ByteReader& in) {
    // Declarators are evaluated from left to right, so the curer is read before the wounded. The
    // same two reads as arguments of one call would have no fixed order.
    const int curer = in.Int32(), wounded = in.Int32();
    const uint32_t began = in.UInt32();
    return ForPair(curer, wounded, Target::Needed,
                   [began](CharacterCtrl& doer, Character other) { doer.Net_SetCureStart(other, began); });
}

Deferred ReadHealingStopRes(FNetworkCtrl&, ByteReader& in) {
    const int curer = in.Int32(), wounded = in.Int32();
    // Takes the last byte out of the message; its value has no part in ending the cure.
    in.UInt8();
    return ForPair(curer, wounded, Target::Optional,
                   [](CharacterCtrl& doer, Character other) { doer.Net_SetCureFail(other); });
}

// Full health at once; the curer's end one step later.
Deferred ReadHealingFinishRes(FNetworkCtrl& net, ByteReader& in) {
    constexpr int FullHealth = 2;
    const int curer = in.Int32(), cured = in.Int32();
    // An id that is not a player's skips only the health; the curer's end below is still returned
    // for the next step.
    if (FNetPlayerInfo::IsPlayerId(cured)) {
        if (const Character chicken = CharacterOfRecord(net, cured)) chicken->Net_SetCkHP(FullHealth, false);
    }
    return ForPair(curer, cured, Target::Optional,
                   [](CharacterCtrl& doer, Character other) { doer.Net_SetCureOk(other); });
}

Deferred ReadHealingInProgressRes(FNetworkCtrl&, ByteReader& in) {
    const int netId = in.Int32();
    const int progress = in.UInt8();
    // The byte is passed on as a float without scaling, so 50 arrives as 50.0.
    return [=](FNetworkCtrl& net) {
        if (const Character curer = CharacterOfRecord(net, netId))
            curer->Net_UpdateMyCureState(static_cast<float>(progress));
    };
}

Deferred ReadHelpChickenRes(FNetworkCtrl&, ByteReader& in) {
    const int helper = in.Int32(), downed = in.Int32();
    const CkHelpType type = ReadHelpType(in);
    const uint32_t began = in.UInt32();
    return ForPair(helper, downed, Target::Needed,
                   [=](CharacterCtrl& doer, Character other) { doer.Net_SetHelpStart(other, type, began); });
}

Deferred ReadCancelHelpChickenRes(FNetworkCtrl&, ByteReader& in) {
    const int helper = in.Int32(), downed = in.Int32();
    const CkHelpType type = ReadHelpType(in);
    return ForPair(helper, downed, Target::Optional,
                   [=](CharacterCtrl& doer, Character other) { doer.Net_SetHelpFail(other, type); });
}

// The rescuer's end first, then the rescued chicken's new health: a rescue counts only for a chicken that is still
// down when it ends.
Deferred ReadFinishHelpRes(FNetworkCtrl& net, ByteReader& in) {
    const int helper = in.Int32(), rescued = in.Int32();
    const CkHelpType type = ReadHelpType(in);
    const int health = in.UInt8();
    if (FNetPlayerInfo::IsPlayerId(rescued)) CharacterOfRecord(net, rescued);  // Names a chicken of the match.
    // Built first and then moved into the step below, which has to run it before the chicken's
    // health changes.
    Deferred end = ForPair(helper, rescued, Target::Optional,
                           [=](CharacterCtrl& doer, Character other) { doer.Net_SetHelpOk(other, type); });
    return [=, end = std::move(end)](FNetworkCtrl& net) {
        // It stands up even when its rescuer is not in the match.
        const auto standUp = [rescued, health](FNetworkCtrl& match) {
            // The step runs for any id that was read, so the test made while reading is needed
            // here again.
            if (!FNetPlayerInfo::IsPlayerId(rescued)) return;
            if (const Character chicken = CharacterOfRecord(match, rescued)) chicken->Net_SetCkHP(health, false);
        };
        // A missing rescuer makes end log and return, which leads to the standUp after the block.
        // A throw from end would pass that line by, so the handler stands the chicken up itself
        // and then lets the error go on to the caller.
        try {
            end(net);
        } catch (const std::exception&) {
            standUp(net);
            throw;
        }
        standUp(net);
    };
}

Deferred ReadEscapeRes(FNetworkCtrl& net, ByteReader& in) {
    const int netId = in.Int32();
    // The caller expects a step in any case, so an id that is not a player's gets one that does
    // nothing.
    if (!FNetPlayerInfo::IsPlayerId(netId)) return [](FNetworkCtrl&) {};
    const Character chicken = CharacterOfRecord(net, netId);
    // Unlike the pair answers, this step holds the character found while reading, so it acts on
    // that one even if the record has changed by then.
    return [chicken](FNetworkCtrl&) {
        if (chicken) chicken->Net_SetOut();
    };
}

void ReadGetInTheBoxRes(FNetworkCtrl& net, ByteReader& in) {
    const int netId = in.Int32(), box = in.Int32();
    if (netId < FNetPlayerInfo::LowestPlayerId) return;  // A bot leaves and enters boxes on its own client only.
    if (const Character chicken = CharacterOfRecord(net, netId)) chicken->Net_SetInBox(box, false);
}

// The readers are local to this file and reach the dispatcher only through this table. A reader
// under Now acts during the call and returns nothing; one under Later returns the step that its
// slot will run.
const MsgHandler Table[] = {
    BeyondObjectStates(OnTheMap(Now(FMsgType::LayEggRes, ReadLayEggRes))),
    BeyondObjectStates(OnTheMap(Now(FMsgType::TreadOnEgg, ReadTreadOnEgg))),
    Later(FMsgType::DetectRes, DrainSlot::Detect, ReadDetectRes),
    Later(FMsgType::HealingRes, DrainSlot::HealingStart, ReadHealingRes),
    Later(FMsgType::HealingStopRes, DrainSlot::HealingStop, ReadHealingStopRes),
    Later(FMsgType::HealingFinishRes, DrainSlot::HealingFinish, ReadHealingFinishRes),
    Later(FMsgType::HealingInProgressRes, DrainSlot::HealingInProgress, ReadHealingInProgressRes),
    Later(FMsgType::HelpChickenRes, DrainSlot::HelpStart, ReadHelpChickenRes),
    Later(FMsgType::CancelHelpChickenRes, DrainSlot::StopHelp, ReadCancelHelpChickenRes),
    Later(FMsgType::FinishHelpRes, DrainSlot::FinishHelp, ReadFinishHelpRes),
    Later(FMsgType::EscapeRes, DrainSlot::Escape, ReadEscapeRes),
    Now(FMsgType::GetInTheBoxRes, ReadGetInTheBoxRes),
};

// ---- The requests. ----

void WireEgg(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    // The handler holds net by reference, so it must not be raised after net is gone. A bot's
    // payload is id, x, z and a player's x, z; the height is not sent.
    character.Net_OnDropEgg.Add(&net, [&net, isBot](Character hen, Vec3 place) {
        ByteWriter payload;
        if (isBot) payload.Int32(hen->NetID);
        net.SendData(isBot ? FMsgType::AI_LayEggReq : FMsgType::LayEggReq, payload.Float(place.x).Float(place.z));
    });
}

void WireDetect(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    character.Net_OnCheakLm.Add(&net, [&net, isBot](Character scout, int) {
        if (isBot) return net.SendData(FMsgType::AI_DetectReq, ByteWriter{}.Int32(scout->NetID));
        net.SendData(FMsgType::DetectReq, ByteWriter{}.UInt8(1));
    });
}

void WireCure(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    // The wounded character must not be null, as its id is read unchecked. The curer is named only
    // for a bot, whereas the stop below names the curer in both cases and leaves out the wounded.
    character.Net_OnCureStart.Add(&net, [&net, isBot](Character curer, Character wounded) {
        ByteWriter payload;
        if (isBot) payload.Int32(curer->NetID);
        net.SendData(isBot ? FMsgType::AI_HealingReq : FMsgType::HealingReq, payload.Int32(wounded->NetID));
    });
    character.Net_OnCureFail.Add(&net, [&net](Character curer, Character) {
        net.SendData(FMsgType::HealingStopReq, ByteWriter{}.Int32(curer->NetID));
    });
}

void WireHelp(FNetworkCtrl& net, CharacterCtrl& character, bool) {
    // Shared by the three events and copied into each handler, because this local ends with the
    // function. With nobody downed the id is sent as 0: helper 7 and onFloor give 7, 0, 0.
    const auto send = [&net](FMsgType type, Character helper, Character downed, CkHelpType kind) {
        net.SendData(type, ByteWriter{}
                               .Int32(helper->NetID)
                               .Int32(downed ? downed->NetID : 0)
                               .UInt8(kind == CkHelpType::onHong ? 1 : 0));
    };
    character.Net_OnHelpStart.Add(&net, [send](Character helper, Character downed, CkHelpType kind) {
        send(FMsgType::HelpChickenReq, helper, downed, kind);
    });
    character.Net_OnHelpFail.Add(&net, [send](Character helper, Character downed, CkHelpType kind) {
        send(FMsgType::CancelHelpChickenReq, helper, downed, kind);
    });
    character.Net_OnHelpOk.Add(&net, [send](Character helper, Character downed, CkHelpType kind) {
        send(FMsgType::FinishHelpReq, helper, downed, kind);
    });
}

void WireEscape(FNetworkCtrl& net, CharacterCtrl& character, bool) {
    character.Net_OnMyOut.Add(
        &net, [&net](Character chicken) { net.SendData(FMsgType::EscapeReq, ByteWriter{}.Int32(chicken->NetID)); });
}

void WireBox(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    character.Net_OnInBox.Add(&net, [&net](Character chicken, int box) {
        net.SendData(FMsgType::GetInTheBoxReq, ByteWriter{}.Int32(chicken->NetID).Int32(box));
    });
    // Leaving names neither chicken nor box, so only the message type tells a bot's request from
    // the player's.
    character.Net_OnMyOutBox.Add(&net, [&net, isBot](Character) {
        net.SendData(isBot ? FMsgType::AI_GetOutOfBoxReq : FMsgType::GetOutOfBoxReq, ByteWriter{}.UInt8(1));
    });
}

// All entries share one signature, which is why WireHelp and WireEscape take a bot flag that they
// leave unnamed.
const RequestWire Wires[] = {WireEgg, WireDetect, WireCure, WireHelp, WireEscape, WireBox};

}  // namespace

std::span<const MsgHandler> ChickenHandlers() {
    return Table;
}

std::span<const RequestWire> ChickenWires() {
    return Wires;
}
