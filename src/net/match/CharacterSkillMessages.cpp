// The character types' own skills: the time chicken's skill and time-back, the copy, the taunt and the run at zero
// health, the ash spots, the repairman's charge and repair objects, and the small switches that several characters
// share (idle reveal, escape time, the shooter's aim).
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/repair/G_RepairManager.h"
#include "net/match/FNetworkCtrl.h"
#include "net/match/RequestWiring.h"

using Character = Ref<CharacterCtrl>;

namespace {

// The character of the player whose id comes next; the id must name somebody in the match, and on that side.
Character Named(FNetworkCtrl& net, ByteReader& in) {
    return net.PlayerRecord(in.Int32()).CharCtrl;
}
Character Chicken(FNetworkCtrl& net, ByteReader& in) {
    return net.ChickenOf(in.Int32());
}
Character Hunter(FNetworkCtrl& net, ByteReader& in) {
    return net.HunterOf(in.Int32());
}

Ref<G_LevelControl> Driver() {
    const Ref<G_LevelControl> driver = G_LevelControl::Instance();
    if (!driver) throw BadMessage{"no match is running"};
    return driver;
}

// A repair object that stands on the map.
Ref<G_LevelControl> DriverWithRepair(int repairId) {
    const Ref<G_LevelControl> driver = Driver();
    if (!driver->repairManager || driver->repairManager->GetRepairIndex(repairId) == -1)
        throw BadMessage{Format("repair object {0} is not on the map", repairId)};
    return driver;
}

// The shooter's aim and the escape time are the hunter's; the others a chicken's.
void ReadControlTimeRes(FNetworkCtrl& net, ByteReader& in) {
    const int netId = in.Int32();
    const int id = in.UInt8();
    const bool huntersOwn = id == SmallAction::ShooterAim || id == SmallAction::EscapePhase;
    const Character character = huntersOwn ? net.HunterOf(netId) : net.ChickenOf(netId);
    if (character) character->Net_SetMyDownSome(id);
}

// One character's state at the time asked for; it waits for the next in-match step.
Deferred ReadGetSnapshotRes(FNetworkCtrl&, ByteReader& in) {
    const uint8_t result = in.UInt8();
    const int netId = in.Int32();
    const Vec3 place = ReadFloatPlace(in);
    const int health = in.UInt8();
    const int inBox = in.UInt8();
    if (result != 1) return [](FNetworkCtrl&) {};
    return [=](FNetworkCtrl& net) {
        const Character character = net.ChickenOf(netId);
        // A time-back never leaves a chicken down.
        if (character) character->Net_SetMyTimeBack({.pos = place, .hp = health >= 2 ? 2 : 1, .inBox = inBox});
    };
}

void ReadCopySkillRes(FNetworkCtrl& net, ByteReader& in) {
    const Character copier = Chicken(net, in);
    const Character source = Chicken(net, in);
    if (copier && source) copier->Net_SetCopySkill(source);
}

void ReadPlayerPushTrashboxRes(FNetworkCtrl& net, ByteReader& in) {
    const Character character = Named(net, in);
    const int spot = in.Int32();
    const int type = in.UInt8(), state = in.UInt8();
    if (character) character->Net_SetAshActive(type, spot, state);
}

// Names no player, but only the hunter builds them: through his character, so that it stands up at his build point
// and no chicken's skill takes the cool-down; through this client's own where no hunter is known. An id already on
// the map is that object told again, and a second one could never be broken.
void ReadCreateAGeneratorRepairerRes(FNetworkCtrl& net, ByteReader& in) {
    const int gearId = in.Int16(), netId = in.Int16();
    const Vec3 place = ReadHalfPlace(in);
    const Ref<G_LevelControl> driver = Driver();
    if (gearId < 0 || static_cast<size_t>(gearId) >= driver->list_gear.size())
        throw BadMessage{Format("gear {0} is not on the map", gearId)};
    if (driver->repairManager && driver->repairManager->GetRepairIndex(netId) != -1) {
        Log::Warning("Dropped a second build of repair object {}", netId);
        return;
    }
    const FNetPlayerInfo* hunter = net.Killer();
    const Character builder = hunter && hunter->CharCtrl ? hunter->CharCtrl : net.Myself().CharCtrl;
    if (builder) builder->Net_SetCreateRepair({.netId = netId, .gearId = gearId, .pos = place, .hp = 0});
}

void ReadDantiChargeRes(FNetworkCtrl& net, ByteReader& in) {
    const Character character = Hunter(net, in);
    const bool starts = in.UInt8() == 0;
    if (character) character->Net_SetRushState(starts);
}

// Whole records of nine bytes; what is left over is not a record.
void ReadDantiChargeHit(FNetworkCtrl& net, ByteReader& in) {
    constexpr size_t RecordSize = 9;
    while (in.Remaining() >= RecordSize) {
        const int hunterId = in.Int32(), chickenId = in.Int32();
        const int health = in.UInt8();
        const FNetPlayerInfo* hunter = net.FindPlayer(hunterId);
        const FNetPlayerInfo* chicken = net.FindPlayer(chickenId);
        const bool sidesRight = hunter && chicken && (!hunter->CharCtrl || !hunter->CharCtrl->IsChicken()) &&
                                (!chicken->CharCtrl || chicken->CharCtrl->IsChicken());
        if (!sidesRight) {
            Log::Warning("Dropped a charge hit of {0} on {1}, who are not a hunter and a chicken of the match",
                         hunterId, chickenId);
            continue;
        }
        if (hunter->CharCtrl && chicken->CharCtrl) hunter->CharCtrl->Net_SetRushCK(chicken->CharCtrl, health);
    }
    in.Skip(in.Remaining());
}

void ReadDantiHitObsRes(FNetworkCtrl& net, ByteReader& in) {
    const Character character = Hunter(net, in);
    const int obstacle = in.Int32();
    if (character) character->Net_SetRushObs(obstacle);
}

void ReadDantiHitBoxRes(FNetworkCtrl& net, ByteReader& in) {
    const Character character = Hunter(net, in);
    const int box = in.Int32();
    if (character) character->Net_SetRushBox(box);
}

void ReadGeneratorRepairerReadyRes(FNetworkCtrl&, ByteReader& in) {
    in.Int32();  // The gear, which the repair object knows.
    const int repairId = in.Int32();
    const bool working = in.UInt8() == 1;
    DriverWithRepair(repairId)->Net_SetRepairStateChance(repairId, working);
}

void ReadGeneratorRepairerDestoryRes(FNetworkCtrl&, ByteReader& in) {
    in.Int32();
    const int repairId = in.Int32();
    DriverWithRepair(repairId)->Net_SetRepairDestroy(repairId);
}

void ReadChickenAttackRepairerRes(FNetworkCtrl& net, ByteReader& in) {
    const Character character = Chicken(net, in);
    in.Int32();
    const int repairId = in.Int32();
    DriverWithRepair(repairId);
    // The server keeps the health; the hit is shown as from a whole one.
    if (character) character->Net_SetHitRepair(repairId, 30);
}

void ReadChickenStopAttackRepairerRes(FNetworkCtrl& net, ByteReader& in) {
    if (const Character character = Chicken(net, in)) character->Net_SetEndHitRepair();
}

template <void (CharacterCtrl::*apply)(uint32_t)>
void ReadTimedEffect(FNetworkCtrl& net, ByteReader& in) {
    const Character character = Chicken(net, in);
    const uint32_t began = in.UInt32();
    if (character) ((*character).*apply)(began);
}

const MsgHandler Table[] = {
    Now(FMsgType::ControlTimeRes, ReadControlTimeRes),
    Later(FMsgType::GetSnapshotRes, DrainSlot::CharacterRecords, ReadGetSnapshotRes),
    Now(FMsgType::CopySkillRes, ReadCopySkillRes),
    OnTheMap(Now(FMsgType::PlayerPushTrashboxRes, ReadPlayerPushTrashboxRes)),
    Now(FMsgType::CreateAGeneratorRepairerRes, ReadCreateAGeneratorRepairerRes),
    Now(FMsgType::DantiChargeRes, ReadDantiChargeRes),
    Now(FMsgType::DantiChargeHit, ReadDantiChargeHit),
    OnTheMap(Now(FMsgType::DantiHitObsRes, ReadDantiHitObsRes)),
    OnTheMap(Now(FMsgType::DantiHitBoxRes, ReadDantiHitBoxRes)),
    Now(FMsgType::GeneratorRepairerReadyRes, ReadGeneratorRepairerReadyRes),
    Now(FMsgType::GeneratorRepairerDestoryRes, ReadGeneratorRepairerDestoryRes),
    Now(FMsgType::ChickenAttackRepairerRes, ReadChickenAttackRepairerRes),
    Now(FMsgType::ChickenStopAttackRepairerRes, ReadChickenStopAttackRepairerRes),
    Now(FMsgType::MinceChickenTaunRes, ReadTimedEffect<&CharacterCtrl::Net_SetMyRidiLM>),
    Now(FMsgType::MinceChickenStruggleRes, ReadTimedEffect<&CharacterCtrl::Net_SetRunByHPZero>),
};

// ---- The requests. ----

// The bot's form of a request that the player's form sends without an id starts with the bot's id.
ByteWriter Asker(bool isBot, const CharacterCtrl& character) {
    ByteWriter payload;
    if (isBot) payload.Int32(character.NetID);
    return payload;
}

void WireSwitches(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    character.Net_OnMyUpSome.Add(&net, [&net, isBot](Character asking, int id) {
        net.SendData(isBot ? FMsgType::AI_ControlTimeReq : FMsgType::ControlTimeReq,
                     Asker(isBot, *asking).UInt8(static_cast<uint8_t>(id)));
    });
}

void WireCopy(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    character.Net_OnCopySkill.Add(&net, [&net, isBot](Character copier, Character source) {
        if (!source) return;
        net.SendData(isBot ? FMsgType::AI_CopySkillReq : FMsgType::CopySkillReq,
                     ByteWriter{}.Int32(copier->NetID).Int32(source->NetID));
    });
}

// Bots use the players' number here, with their own id in front.
void WireAsh(FNetworkCtrl& net, CharacterCtrl& character, bool) {
    character.Net_OnMyActiveAsh.Add(&net, [&net](Character asking, int type, int spot, int state) {
        net.SendData(FMsgType::PlayerPushTrashboxReq, ByteWriter{}
                                                          .Int32(asking->NetID)
                                                          .Int32(spot)
                                                          .UInt8(static_cast<uint8_t>(type))
                                                          .UInt8(static_cast<uint8_t>(state)));
    });
}

void WireRepairman(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    character.Net_OnCreateRepair.Add(&net, [&net, isBot](Character asking, CharacterCtrl::CreateRepairInfo info) {
        ByteWriter payload = Asker(isBot, *asking);
        payload.Int16(static_cast<int16_t>(info.gearId)).Int16(static_cast<int16_t>(info.netId));
        WritePlace(payload, info.pos).UInt8(static_cast<uint8_t>(info.hp));
        net.SendData(isBot ? FMsgType::AI_CreateAGeneratorRepairerReq : FMsgType::CreateAGeneratorRepairerReq, payload);
    });
    // 0 for a charge that starts.
    character.Net_OnMyRush.Add(&net, [&net, isBot](Character asking, bool on) {
        net.SendData(isBot ? FMsgType::AI_DantiChargeReq : FMsgType::DantiChargeReq,
                     ByteWriter{}.Int32(asking->NetID).UInt8(on ? 0 : 1));
    });
    character.Net_OnRushBox.Add(&net, [&net](Character asking, int box) {
        net.SendData(FMsgType::DantiHitBoxReq, ByteWriter{}.Int32(asking->NetID).Int32(box));
    });
    character.Net_OnRushObs.Add(&net, [&net](Character asking, int obstacle) {
        net.SendData(FMsgType::DantiHitObsReq, ByteWriter{}.Int32(asking->NetID).Int32(obstacle));
    });
}

void WireRepairHits(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    character.Net_OnHitRepair.Add(&net, [&net](Character asking, int repairId, int gearId, int) {
        net.SendData(FMsgType::ChickenAttackRepairerReq,
                     ByteWriter{}.Int32(asking->NetID).Int32(gearId).Int32(repairId));
    });
    character.Net_OnEndHitRepair.Add(&net, [&net, isBot](Character asking, int repairId, int gearId, int health) {
        net.SendData(
            isBot ? FMsgType::AI_ChickenStopAttackRepairerReq : FMsgType::ChickenStopAttackRepairerReq,
            ByteWriter{}.Int32(asking->NetID).Int32(gearId).Int32(repairId).UInt8(static_cast<uint8_t>(health)));
    });
}

// The player's form carries a single 1; the bot's, the bot's id alone.
void WireMuscle(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    const auto send = [&net, isBot](FMsgType own, FMsgType bot, const CharacterCtrl& asking) {
        net.SendData(isBot ? bot : own, isBot ? ByteWriter{}.Int32(asking.NetID) : ByteWriter{}.UInt8(1));
    };
    character.Net_OnMyRidiLM.Add(&net, [send](Character asking) {
        send(FMsgType::MinceChickenTaunReq, FMsgType::AI_MinceChickenTaunReq, *asking);
    });
    character.Net_OnRunByHPZero.Add(&net, [send](Character asking) {
        send(FMsgType::MinceChickenStruggleReq, FMsgType::AI_MinceChickenStruggleReq, *asking);
    });
}

const RequestWire Wires[] = {WireSwitches, WireCopy, WireAsh, WireRepairman, WireRepairHits, WireMuscle};

}  // namespace

std::span<const MsgHandler> CharacterSkillHandlers() {
    return Table;
}

std::span<const RequestWire> CharacterSkillWires() {
    return Wires;
}

void WireDriverRequests(FNetworkCtrl& net, G_LevelControl& driver) {
    driver.Net_OnRepairStateChance.Remove(&net);
    driver.Net_OnRepairDestroy.Remove(&net);
    driver.Net_OnRepairStateChance.Add(&net, [&net](int repairId, int gearId, bool working) {
        net.SendData(FMsgType::GeneratorRepairerReadyReq,
                     ByteWriter{}.Int32(gearId).Int32(repairId).UInt8(working ? 1 : 0));
    });
    driver.Net_OnRepairDestroy.Add(&net, [&net](int repairId, int gearId) {
        net.SendData(FMsgType::GeneratorRepairerDestoryReq, ByteWriter{}.Int32(gearId).Int32(repairId));
    });
}
