/*
 * Runs the lab scene: its clock, the 3-D factory and the cameras that a drag can shift.
 * G_MinerScene listens to the data holder, hands changed records to the interface and the factory,
 * and ticks both once the first load has answered. The factory rebuilds the worker, output and
 * conveyors when the character changes, while a turbo changes pose, pace, effects and camera.
 * Whenever it picks a camera it also stores it in providerCamera, through which CameraDragPanel
 * finds the one to move. The camera then eases toward the requested offset in its own step.
 */
#include "ui/lobby/lab/MinerScene.h"

#include <algorithm>

#include "data/tables/DataChar.h"
#include "data/tables/DataMiner.h"
#include "data/tables/DataSkin.h"
#include "engine/anim/Animator.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/scene/Prefab.h"
#include "match/world/body/CharRenderer.h"
#include "match/world/screen/uvMoveFix.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/progress/PD_MinerData.h"
#include "ui/framework/UICoin.h"

DEFINE_COMPONENT(G_MinerCameraCtr)
DEFINE_COMPONENT(G_MinerSceneGOCtr)
DEFINE_COMPONENT(CameraDragPanel)
DEFINE_COMPONENT(G_MinerScene)
DEFINE_COMPONENT(G_MInerSceneUI)

using Miner::UserMinerData;
using PlayerData::PD_MinerData;

namespace {

// Written by SetCamera and read by the drag surface, which therefore needs no reference to the
// factory.
AppStatic<Ref<G_MinerCameraCtr>> providerCamera;

constexpr std::string_view LabHunterMoves = "Animations/LabHunter";
constexpr std::string_view LabChickenMoves = "Animations/LabChicken";

// Whatever is not listed here falls to the chicken side, CharType::no included, so callers that
// care about an empty machine test for it separately.
bool IsHunterSide(CharType type) {
    return type == CharType::person || type == CharType::hunter || type == CharType::shooter ||
           type == CharType::repairman;
}

}  // namespace

void G_MinerCameraCtr::OnCreate() {
    // The placed position is the origin that offsets are added to, so the easing cannot accumulate
    // into a drift.
    oriPt = object->LocalPosition();
}

void G_MinerCameraCtr::OnStep() {
    // Covers a share of the remaining gap: at 0.02 s a frame that is a tenth. The cap of 1 makes a
    // frame of 0.2 s or longer land on the target instead of overshooting it.
    mPtOffset += (cPtOffset - mPtOffset) * std::min(Time::DeltaTime * 5, 1.0f);
    // A vertical drag moves the camera along z; its height stays as placed.
    object->SetLocalPosition(oriPt + Vec3{mPtOffset.x, 0, mPtOffset.y});
}

Ref<G_MinerCameraCtr> G_MinerSceneGOCtr::ProviderCamera() {
    return *providerCamera;
}

int G_MinerSceneGOCtr::ConveyorCount() const {
    // The list can still hold references to conveyors destroyed elsewhere, which test false and
    // are not counted.
    return static_cast<int>(std::ranges::count_if(allConveyrClones, [](const Ref<SceneObject>& c) { return bool(c); }));
}

void G_MinerSceneGOCtr::OnInit(const UserMinerData& lab) {
    // The two conveyors placed in the scene serve as templates for the clones and stay hidden
    // themselves.
    humanConveyorGO->SetActive(false);
    chickenConveyorGO->SetActive(false);
    OnCharChanged(lab);
}

void G_MinerSceneGOCtr::OnCharChanged(const UserMinerData& lab) {
    for (const Ref<SceneObject>& clone : allConveyrClones) {
        if (clone) Destroy(clone);
    }
    allConveyrClones.clear();
    // Starting at the full interval lets the next tick spawn without a wait: 4 plus 0.1 exceeds 4.
    // The interval is the one in force before the turbo state is applied below.
    mConveyrSpawnT = nConveyrSpawnDT;
    worker = MinerDataExterion::GetCharType(lab);
    if (worker == CharType::no) {
        IsMacRunning(false);
        humanBoxGO->SetActive(false);
        chickenBoxGO->SetActive(false);
        Destroy(charGOClone);
        charGOClone = {};
        // With no worker this resets the spawn interval and the effects, then returns before
        // touching a body.
        IsTruboState(false);
    } else {
        // Comes before IsTruboState, which places and animates the new body and would otherwise
        // act on the old one.
        ReplaceFavorGO(worker);
        IsMacRunning(true);
        IsTruboState(MinerDataExterion::IsTruboing(lab));
    }
    SetCamera(lab);
}

void G_MinerSceneGOCtr::OnADTrubo(const UserMinerData& lab) {
    IsTruboState(MinerDataExterion::IsTruboing(lab));
    SetCamera(lab);
}

void G_MinerSceneGOCtr::OnTick(const UserMinerData&, float seconds) {
    if (worker == CharType::no) return;
    mConveyrSpawnT += seconds;
    if (mConveyrSpawnT <= nConveyrSpawnDT) return;
    const Ref<SceneObject> source = IsHunterSide(worker) ? humanConveyorGO : chickenConveyorGO;
    const Ref<SceneObject> clone = Instantiate(source, source->Parent());
    // The clone copies the template's hidden state, so it has to be switched on.
    clone->SetActive(true);
    // Pruning at each spawn keeps the list from growing with conveyors that are already gone.
    std::erase_if(allConveyrClones, [](const Ref<SceneObject>& c) { return !c; });
    allConveyrClones.push_back(clone);
    mConveyrSpawnT = 0;
}

void G_MinerSceneGOCtr::IsTruboState(bool turbo) {
    nConveyrSpawnDT = turbo ? nConveyeSpawnDTTrubo : nConveyeSpawnDTDef;
    for (const Ref<SceneObject>& fx : truboFxs) fx->SetActive(turbo);
    if (worker == CharType::no || !charGOClone) return;
    Ref<SceneObject> point;
    if (worker == CharType::person || worker == CharType::hunter || worker == CharType::shooter)
        point = turbo ? humanStandPT : humanSitPT;
    else if (worker == CharType::repairman)
        point = turbo ? humanBadyStandPT : humanBadySitPT;
    // Chickens have no point here and stay under ChickenParent, where ReplaceFavorGO put them. For
    // the others the local offset and rotation are cleared, so that the body takes the point's own
    // pose.
    if (point) {
        charGOClone->SetParent(point, false);
        charGOClone->SetLocalPosition({});
        charGOClone->SetLocalRotation(Quat{1, 0, 0, 0});
    }
    if (const Ref<Animator> animator = charGOClone->Get<Animator>()) animator->SetBool("IsTrubo", turbo);
}

void G_MinerSceneGOCtr::IsMacRunning(bool running) {
    machinesRun = running;
    for (const Ref<SceneObject>& part : machineParts) {
        if (const Ref<Animation> tween = part->Get<Animation>()) {
            tween->SetEnabled(running);
            // A tween that is already playing is left alone, so a change of worker does not
            // restart it.
            if (running && !tween->IsPlaying()) tween->Play();
        }
        if (const Ref<uvMoveFix> scroll = part->Get<uvMoveFix>()) scroll->SetEnabled(running);
    }
}

void G_MinerSceneGOCtr::ReplaceFavorGO(CharType type) {
    const DataMiner::MinerSprRes& look = DataMiner::Instance().GetMinerSprites(type);
    // Without an output prefab, what already lies on the machine stays.
    if (look.outputPrefabs) {
        for (Ref<SceneObject>& placeholder : favorGOArray) {
            const Ref<SceneObject> output = Instantiate(look.outputPrefabs, placeholder->Parent());
            output->SetLocalPosition(placeholder->LocalPosition());
            output->SetLocalRotation(placeholder->LocalRotation());
            output->SetLocalScale(placeholder->LocalScale());
            output->SetActive(placeholder->ActiveSelf());
            Destroy(placeholder);
            // The new output takes the placeholder's slot in the array, so the next change of
            // worker finds its position there and replaces it in turn.
            placeholder = output;
        }
    }
    // The worker wears the body it wears in the lobby.
    const int body = PlayerData::Manager::Instance()->Skin()->GetSkinUseByChar(type)[0];
    const Prefab model = DataSkin::Instance().GetSkinObj(SkinType::body, body);
    const bool hunters = IsHunterSide(type);
    humanBoxGO->SetActive(hunters);
    chickenBoxGO->SetActive(!hunters);
    Destroy(charGOClone);
    // A hunter starts without a parent, because IsTruboState attaches it to the sitting or
    // standing point right after.
    charGOClone = Instantiate(model, hunters ? Ref<SceneObject>{} : ChickenParent);
    charGOClone->SetActive(true);
    const Ref<Animator> animator = charGOClone->Get<Animator>();
    // At the machine the body runs the lab's own moves, which follow the turbo.
    if (animator) animator->controller = AnimatorController::Parse(hunters ? LabHunterMoves : LabChickenMoves);
    if (!hunters) {
        charGOClone->SetLocalPosition({});
        charGOClone->SetLocalRotation(Quat{1, 0, 0, 0});
        if (const Ref<CharRenderer> matchLook = charGOClone->Get<CharRenderer>()) DestroyComponent(matchLook);
        if (animator) animator->SetFloat("MoveX", 1);
    }
}

void G_MinerSceneGOCtr::SetCamera(const UserMinerData& lab) {
    // Reads worker, so that must be set first. Camera 0 is also the view of an empty machine,
    // since CharType::no is not on the hunter side.
    activeCamera = !IsHunterSide(worker) ? 0 : MinerDataExterion::IsTruboing(lab) ? 1 : 2;
    for (int index = 0; index < std::ssize(cameras); ++index) cameras[index]->object->SetActive(index == activeCamera);
    *providerCamera = cameras.at(activeCamera);
}

void CameraDragPanel::OnDrag(const PointerEvent& event) {
    isDragged = true;
    // A tenth of the screen's height moves the camera by one unit, so the feel does not depend on
    // resolution. At 1080 pixels, a drag of 216 gives 2, and 540 reaches the default limit of 5.
    // The lower bound of 1 keeps a zero height out of the division.
    const float scale = 0.1f * static_cast<float>(std::max(Screen::Height(), 1));
    offset = glm::clamp(offset + event.delta / scale, Vec2{-maxDragDis}, Vec2{maxDragDis});
    if (const Ref<G_MinerCameraCtr> camera = G_MinerSceneGOCtr::ProviderCamera())
        camera->SetPtOffset(offset.x, offset.y);
}

void CameraDragPanel::Recentre() {
    // The stored offset is cleared along with the camera's, or the next drag would continue from
    // the old one.
    offset = {};
    if (const Ref<G_MinerCameraCtr> camera = G_MinerSceneGOCtr::ProviderCamera()) camera->SetPtOffset(0, 0);
}

void G_MinerScene::OnCreate() {
    const Ref<PD_MinerData> holder = PD_MinerData::Instance();
    holder->OnCharChangeEvent.Add(this, [this](const UserMinerData& lab) {
        umd = lab;
        uiCtr->OnCharChanged(lab);
        goCtr->OnCharChanged(lab);
        // Makes the tick due on the next frame that advances time, so the views need not wait out
        // the rest of the interval.
        mTickDT = 0;
    });
    holder->OnTruboEvent.Add(this, [this](const UserMinerData& lab) {
        umd = lab;
        uiCtr->OnADTrubo(lab);
        goCtr->OnADTrubo(lab);
        mTickDT = 0;
    });
    // Neither view is told of a collection directly; the early tick brings them the new count.
    holder->OnCollectEvent.Add(this, [this](const UserMinerData& lab) {
        umd = lab;
        mTickDT = 0;
    });
    holder->LoadUserData({this,
                          [this](const UserMinerData& lab) {
                              umd = lab;
                              goCtr->OnInit(lab);
                              uiCtr->OnInit(lab);
                              // Set after both views have their first record, because OnStep ticks
                              // them as soon as it is true.
                              bInited = true;
                          }},
                         false);
    if (const Ref<UICoin> coins = UICoin::Instance()) coins->SetCoinShow(false);
}

void G_MinerScene::OnStep() {
    if (!bInited) return;
    mTickDT -= Time::DeltaTime;
    if (mTickDT >= 0) return;
    // One frame gives at most one tick, and the views are told 0.1 s however long the frame took.
    mTickDT = TickDT;
    ++ticks;
    // The record is read afresh from the holder, so growth since the last event reaches the views.
    umd = PD_MinerData::Instance()->UserData();
    uiCtr->OnTick(umd, TickDT);
    goCtr->OnTick(umd, TickDT);
}
