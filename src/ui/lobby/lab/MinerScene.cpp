#include "ui/lobby/lab/MinerScene.h"

#include <algorithm>

#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/scene/Prefab.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/progress/PD_MinerData.h"
#include "ui/framework/UICoin.h"

DEFINE_COMPONENT(G_MinerCameraCtr)
DEFINE_COMPONENT(G_MinerSceneGOCtr)
DEFINE_COMPONENT(CameraDragPanel)
DEFINE_COMPONENT(G_MinerScene)

using Miner::UserMinerData;
using PlayerData::PD_MinerData;

namespace {

AppStatic<Ref<G_MinerCameraCtr>> providerCamera;

bool IsHunterSide(CharType type) {
    return type == CharType::person || type == CharType::hunter || type == CharType::shooter ||
           type == CharType::repairman;
}

}  // namespace

void G_MinerCameraCtr::OnCreate() {
    oriPt = object->LocalPosition();
}

void G_MinerCameraCtr::OnStep() {
    mPtOffset += (cPtOffset - mPtOffset) * std::min(Time::DeltaTime * 5, 1.0f);
    object->SetLocalPosition(oriPt + Vec3{mPtOffset.x, 0, mPtOffset.y});
}

Ref<G_MinerCameraCtr> G_MinerSceneGOCtr::ProviderCamera() {
    return *providerCamera;
}

int G_MinerSceneGOCtr::ConveyorCount() const {
    return static_cast<int>(std::ranges::count_if(allConveyrClones, [](const Ref<SceneObject>& c) { return bool(c); }));
}

void G_MinerSceneGOCtr::OnInit(const UserMinerData& lab) {
    humanConveyorGO->SetActive(false);
    chickenConveyorGO->SetActive(false);
    OnCharChanged(lab);
}

void G_MinerSceneGOCtr::OnCharChanged(const UserMinerData& lab) {
    for (const Ref<SceneObject>& clone : allConveyrClones) {
        if (clone) Destroy(clone);
    }
    allConveyrClones.clear();
    mConveyrSpawnT = nConveyrSpawnDT;
    worker = MinerDataExterion::GetCharType(lab);
    if (charGOClone) Destroy(charGOClone);
    charGOClone = {};
    const bool hunters = IsHunterSide(worker);
    machineGO->SetActive(worker != CharType::no);
    humanBoxGO->SetActive(worker != CharType::no && hunters);
    chickenBoxGO->SetActive(worker != CharType::no && !hunters);
    if (worker != CharType::no) {
        // The worker wears the body it wears in the lobby.
        const int body = PlayerData::Manager::Instance()->Skin()->GetSkinUseByChar(worker)[0];
        charGOClone = Instantiate(DataSkin::Instance().GetSkinObj(SkinType::body, body), charParent);
        charGOClone->SetActive(true);
    }
    SetTurbo(MinerDataExterion::IsTruboing(lab));
    SetCamera(lab);
}

void G_MinerSceneGOCtr::OnADTrubo(const UserMinerData& lab) {
    SetTurbo(MinerDataExterion::IsTruboing(lab));
    SetCamera(lab);
}

void G_MinerSceneGOCtr::OnTick(const UserMinerData&, float seconds) {
    if (worker == CharType::no) return;
    mConveyrSpawnT += seconds;
    if (mConveyrSpawnT <= nConveyrSpawnDT) return;
    const Ref<SceneObject> source = IsHunterSide(worker) ? humanConveyorGO : chickenConveyorGO;
    const Ref<SceneObject> clone = Instantiate(source, source->Parent());
    clone->SetActive(true);
    std::erase_if(allConveyrClones, [](const Ref<SceneObject>& c) { return !c; });
    allConveyrClones.push_back(clone);
    mConveyrSpawnT = 0;
}

void G_MinerSceneGOCtr::SetTurbo(bool running) {
    nConveyrSpawnDT = running ? nConveyeSpawnDTTrubo : nConveyeSpawnDTDef;
    truboFx->SetActive(running);
}

void G_MinerSceneGOCtr::SetCamera(const UserMinerData& lab) {
    activeCamera = !IsHunterSide(worker) ? 0 : MinerDataExterion::IsTruboing(lab) ? 1 : 2;
    for (int index = 0; index < std::ssize(cameras); ++index) cameras[index]->object->SetActive(index == activeCamera);
    *providerCamera = cameras.at(activeCamera);
}

void CameraDragPanel::OnDrag(const PointerEvent& event) {
    isDragged = true;
    const float scale = 0.1f * static_cast<float>(std::max(Screen::Height(), 1));
    offset = glm::clamp(offset + event.delta / scale, Vec2{-maxDragDis}, Vec2{maxDragDis});
    if (const Ref<G_MinerCameraCtr> camera = G_MinerSceneGOCtr::ProviderCamera())
        camera->SetPtOffset(offset.x, offset.y);
}

void CameraDragPanel::Recentre() {
    offset = {};
    if (const Ref<G_MinerCameraCtr> camera = G_MinerSceneGOCtr::ProviderCamera()) camera->SetPtOffset(0, 0);
}

void G_MinerScene::OnCreate() {
    const Ref<PD_MinerData> holder = PD_MinerData::Instance();
    holder->OnCharChangeEvent.Add(this, [this](const UserMinerData& lab) {
        umd = lab;
        uiCtr->OnCharChanged(lab);
        goCtr->OnCharChanged(lab);
        mTickDT = 0;
    });
    holder->OnTruboEvent.Add(this, [this](const UserMinerData& lab) {
        umd = lab;
        uiCtr->OnADTrubo(lab);
        goCtr->OnADTrubo(lab);
        mTickDT = 0;
    });
    holder->OnCollectEvent.Add(this, [this](const UserMinerData& lab) {
        umd = lab;
        mTickDT = 0;
    });
    holder->LoadUserData({this,
                          [this](const UserMinerData& lab) {
                              umd = lab;
                              goCtr->OnInit(lab);
                              uiCtr->OnInit(lab);
                              bInited = true;
                          }},
                         false);
    if (const Ref<UICoin> coins = UICoin::Instance()) coins->SetCoinShow(false);
}

void G_MinerScene::OnStep() {
    if (!bInited) return;
    mTickDT -= Time::DeltaTime;
    if (mTickDT >= 0) return;
    mTickDT = TickDT;
    ++ticks;
    umd = PD_MinerData::Instance()->UserData();
    uiCtr->OnTick(umd, TickDT);
    goCtr->OnTick(umd, TickDT);
}
