// The shooter's dog: the owner's client asks for every change of its state, and the server tells every client.
#include "data/tables/DataChar.h"
#include "engine/core/Log.h"
#include "match/WorldLimits.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/summons/DogData.h"
#include "match/world/summons/G_Dog.h"
#include "net/match/FNetworkCtrl.h"
#include "net/transport/NetworkClock.h"

namespace {

// The match's dog, or null when there is none: its record ends with its view.
DogData* LiveDog(FNetworkCtrl& net) {
    if (net.dogDat && !G_Dog::GetDogWithNetID(net.dogDat->netID)) net.dogDat.reset();
    return net.dogDat.get();
}

// The dog that an answer names, or null when there is none or it is another: then the answer is dropped.
DogData* DogNamed(FNetworkCtrl& net, int netId) {
    if (!LiveDog(net)) return nullptr;
    if (net.dogDat->netID != netId) {
        Log::Warning("Dropped news of dog {}, while the match has dog {}", netId, net.dogDat->netID);
        return nullptr;
    }
    return net.dogDat.get();
}

// Only a dog of a hunter in a running match, in a skin that this game has. A match has one dog: while it lives, a
// creation told again or another's would leave one on the map that no news reaches.
void ReadCreateDogRes(FNetworkCtrl& net, ByteReader& in) {
    DogCreatInfo info = DogCreatInfo::Deserializa(in.Rest());
    if (!G_LevelControl::Instance()) throw BadMessage{"no match is running"};
    if (const DogData* dog = LiveDog(net)) {
        Log::Warning("Dropped the creation of dog {}, while the match has dog {}", info.netID, dog->netID);
        return;
    }
    if (!net.PlayerRecord(info.ownerPlayer).CharCtrl) throw BadMessage{"the dog's owner has no character"};
    if (info.skinIdx >= DataChar::Instance().list_sniperComponent.size()) throw BadMessage{"a dog of no known skin"};
    const auto dog = std::make_shared<DogData>(info);
    G_Dog::CreatDog(dog);
    net.dogDat = dog;
}

template <class Info, void (DogData::*apply)(Info)>
Deferred ReadDogEvent(FNetworkCtrl&, ByteReader& in) {
    const Info info = Info::Deserializa(in.Rest());
    return [info](FNetworkCtrl& net) {
        if (DogData* dog = DogNamed(net, info.netID)) (dog->*apply)(info);
    };
}

Deferred ReadDogBeginCaptureRes(FNetworkCtrl&, ByteReader& in) {
    const DogCaptureInfo info = DogCaptureInfo::Deserializa(in.Rest());
    return [info](FNetworkCtrl& net) {
        if (DogData* dog = DogNamed(net, info.netID)) dog->OnBeginCapture(info);
    };
}

// A sample names no dog: it is the match's one.
Deferred ReadDogMoveRes(FNetworkCtrl&, ByteReader& in) {
    const DogMovingInfo sample = DogMovingInfo::Deserializa(in.Rest());
    return [sample](FNetworkCtrl& net) {
        if (DogData* dog = LiveDog(net)) dog->SetMoveInfo(sample);
    };
}

void ReadSyncDogHPRes(FNetworkCtrl& net, ByteReader& in) {
    const float stamina = WorldLimits::ReadAmount(in);
    if (DogData* dog = LiveDog(net)) dog->hp = stamina;
}

void ReadDogBiteAChicken(FNetworkCtrl& net, ByteReader& in) {
    const int netId = in.Int32();
    const int health = in.UInt8();
    if (netId < FNetPlayerInfo::LowestPlayerId) return;
    if (const Ref<CharacterCtrl> chicken = net.ChickenOf(netId)) chicken->Net_SetCkHP(health, false);
}

const MsgHandler Table[] = {
    Now(FMsgType::CreateDogRes, ReadCreateDogRes),
    Later(FMsgType::DogBeginPursuitRes, DrainSlot::DogPursuit, ReadDogEvent<DogPursuitInfo, &DogData::OnBeginPursuit>),
    Later(FMsgType::DogBeginCaptureRes, DrainSlot::DogCapture, ReadDogBeginCaptureRes),
    Later(FMsgType::DogBeginBackRes, DrainSlot::DogBack, ReadDogEvent<DogBackInfo, &DogData::OnBeginBack>),
    Later(FMsgType::DogBeAtkRes, DrainSlot::DogStruck, ReadDogEvent<DogBeAtkInfo, &DogData::OnBeAtk>),
    Later(FMsgType::DogMoveRes, DrainSlot::DogMove, ReadDogMoveRes),
    Now(FMsgType::SyncDogHPRes, ReadSyncDogHPRes),
    Now(FMsgType::DogBiteAChicken, ReadDogBiteAChicken),
};

}  // namespace

std::span<const MsgHandler> DogHandlers() {
    return Table;
}

// ---- The requests. ----

void FNetworkCtrl::CreateDog(const DogCreatInfo& info) {
    DogCreatInfo asked = info;
    asked.processd = false;
    asked.netID = 0;
    SendData(FMsgType::CreateDogReq, asked.Serializa());
}

void FNetworkCtrl::DogBeginPursuit(const DogPursuitInfo& info) {
    SendData(FMsgType::DogBeginPursuitReq, info.Serializa());
}

void FNetworkCtrl::DogBeginCapture(const DogCaptureInfo& info) {
    DogCaptureInfo asked = info;
    asked.captureDt = 0;
    asked.ckHpOncapture = 0;
    SendData(FMsgType::DogBeginCaptureReq, asked.Serializa());
}

void FNetworkCtrl::DogBeginBack(const DogBackInfo& info) {
    SendData(FMsgType::DogBeginBackReq, info.Serializa());
}

void FNetworkCtrl::DogBeAtk(const DogBeAtkInfo& info) {
    SendData(FMsgType::DogBeAtkReq, DogBeAtkInfo{false, 0, 0, info.damage}.Serializa());
}

// Every client that holds the dog's record sends its sample, whoever owns the dog.
void FNetworkCtrl::DogMoveStep() {
    const int64_t now = Clock::iclock64();
    if (now - lastDogMoveTime < MoveIntervalMs) return;
    lastDogMoveTime = now;
    if (DogData* dog = LiveDog(*this)) SendData(FMsgType::DogMoveReq, dog->GetMoveInfo().Serializa());
}
