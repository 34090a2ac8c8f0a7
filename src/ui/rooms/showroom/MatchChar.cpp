/*
 * Dresses the showroom: one main stand, one select stand, and a line-up of a hunter and caged
 * chickens, besides the truck and other props. Bodies are replaced by destroying the old model and
 * putting a new one on the same stand, so animators are looked up afresh from the model. Each step
 * drives the idles of the line-up, while a routine plays single poses on the main stand. The lens
 * at the end adapts the camera to narrow screens.
 */
#include "ui/rooms/showroom/MatchChar.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "match/MatchLayers.h"
#include "match/world/body/CharRenderer.h"

DEFINE_COMPONENT(MatchChar)
DEFINE_COMPONENT(TruckAni, StartOpenBox)
DEFINE_COMPONENT(ShowroomLens)

namespace {

struct CharAniInfo {
    const char* name;
    float play;  // How many lengths of its clip it is held for.
};

constexpr CharAniInfo HunterPoses[] = {{"Attack", 0.6f}, {"AttackEnd", 4}, {"Tumble", 1}, {"Win", 4}, {"Lost", 2}};
constexpr CharAniInfo ChickenPoses[] = {{"be_beaten", 0.8f}, {"creep", 2}, {"attack", 1}, {"win", 2}};
constexpr float PoseFade = 0.2f, PoseSettle = 0.25f, RestFade = 0.3f, RestSettle = 0.2f;
constexpr const char* PoseRoutine = "CharMainAniDelay";

constexpr float ShortestIdle = 2, LongestFirstIdle = 5, LongestIdle = 6;
constexpr float IdleBlendRate = 0.2f;
// A hunter is more than twice a chicken's height, and either should fill the picture.
constexpr float HunterStandScale = 0.68f, ChickenStandScale = 1.35f;
constexpr float CompanionScale = 0.8f;
constexpr Vec3 FirstStandAt{0, 0.05f, -3}, OwnFirstStandAt{0, 0.05f, -6};
constexpr int PaperBoxId = 6;
constexpr float ReferenceAspect = 1334.0f / 750;

struct Companion {
    Prefab prefab;
    Vec3 position;
    float yaw = 0;
};

// The extra models that stand beside a character, chosen by its body skin. Types without any give
// an empty list, which still clears the companions of the type before.
std::vector<Companion> CompanionsOf(CharType type, int body) {
    const DataChar& table = DataChar::Instance();
    if (type == CharType::repairman) return {{table.GetRepairBaby(body).repair, {-1.5f, 0, 0}, 15}};
    if (type == CharType::shooter) return {{table.GetSniperComponentBySkin(body).petShow, {-1.5f, 0, 0}, 15}};
    if (type != CharType::hunter) return {};
    const DataChar::HunterBaby& summons = table.GetHunterBaby(table.GetHunterBabyIndex(body));
    return {{summons.trap, {-1, 0, 0}}, {summons.bird, {-1, 3.5f, 0.5f}}};
}

template <class Source>
Ref<SceneObject> PutOn(Ref<SceneObject> stand, const Source& source) {
    const Ref<SceneObject> model = Instantiate(source, stand);
    model->AttachTo(stand);
    model->layer = MatchLayer::Showroom;
    // Reaches the direct children only; deeper objects keep their own layer.
    for (const Ref<SceneObject> child : model->Children()) child->layer = MatchLayer::Showroom;
    model->SetActive(true);
    return model;
}

void ReplaceBody(Ref<SceneObject>& model, Ref<SceneObject> stand, int body) {
    // The old model goes at once, so the two bodies never share the stand.
    DestroyNow(model);
    model = PutOn(stand, DataSkin::Instance().GetSkinObj(SkinType::body, body));
}

Ref<Animator> AnimatorOf(Ref<SceneObject> model) {
    return model->GetInChildren<Animator>(true);
}

void GiveWeapon(Ref<SceneObject> model, int weapon, bool toShow) {
    model->GetInChildren<CharRenderer>(true)->CreateNewWeapon(weapon, toShow);
}

void StepIdle(MatchChar::CkInfo& stand) {
    stand.timeCK -= Time::DeltaTime;
    if (stand.timeCK <= 0) {
        // The current idle is taken out before the draw, so each change picks a different one.
        std::vector<int> others{-1, 0, 1};
        std::erase(others, stand.aniNumCk);
        stand.aniNumCk = others.at(Random::Range(0, Count(others)));
        stand.timeCK = Random::Range(ShortestIdle, LongestIdle);
        // The blend towards the new idle begins with the next step.
        return;
    }
    // Body and cage get the same target, so they move together. Each step covers a fifth of what
    // remains: from 0 towards 1 it goes 0.2, 0.36, 0.488.
    for (const Ref<SceneObject> part : {stand.model, stand.cage}) {
        const auto animator = AnimatorOf(part);
        animator->SetFloat("Match",
                           Lerp(animator->GetFloat("Match"), static_cast<float>(stand.aniNumCk), IdleBlendRate));
    }
}

}  // namespace

void MatchChar::OnCreate() {
    for (CkInfo& stand : list_ck) stand.timeCK = Random::Range(ShortestIdle, LongestFirstIdle);
}

void MatchChar::OnStep() {
    for (CkInfo& stand : list_ck) {
        // Stands that are empty or hidden keep their timers as they are.
        if (stand.model && stand.pos->ActiveInHierarchy()) StepIdle(stand);
    }
}

void MatchChar::SetChar(CharShowType type, bool show) {
    if (type == CharShowType::no) return;
    showRoots.at(static_cast<size_t>(type))->SetActive(show);
}

// ---- The main stand and the select stand. ----

void MatchChar::CreateMyCharSkin(bool isMain, CharGroupType gType, CharType cType, int index, int childIndex) {
    const Ref<SceneObject> stand = isMain ? mainStandPos : charSkinPos;
    Ref<SceneObject>& model = isMain ? obj_charMain : charSkin;
    // The scale sits on the stand, so companions put on it shrink or grow with the body.
    stand->SetLocalScale(gType == CharGroupType::lm ? HunterStandScale : ChickenStandScale);
    ReplaceBody(model, stand, index);
    if (isMain) {
        charMainGroup = gType;
        // A running pose still holds the animator of the body just destroyed, and must not resume
        // on it.
        StopRoutine(PoseRoutine);
    } else if (cType != CharType::time) {
        AnimatorOf(model)->SetTrigger("ToSele");
    }
    if (gType == CharGroupType::lm && childIndex != NoWeapon) GiveWeapon(model, childIndex, true);
    // Multiplies with the stand's scale: 0.8 on a stand of 0.68 comes to 0.544.
    if (cType == CharType::shooter || cType == CharType::hunter) model->SetLocalScale(CompanionScale);

    auto& companions = isMain ? charMainBoby : charBoby;
    // The list is emptied as it is handed over, so the loop below fills a fresh one.
    std::ranges::for_each(std::exchange(companions, {}), DestroyNow);
    for (const Companion& kind : CompanionsOf(cType, index)) {
        const Ref<SceneObject> companion = companions.emplace_back(PutOn(stand, kind.prefab));
        companion->SetLocalPosition(kind.position);
        companion->SetLocalRotation(Euler(0, kind.yaw, 0));
        companion->SetLocalScale(CompanionScale);
    }
}

void MatchChar::CreateLMWeapon(bool isMain, int index) {
    if (const Ref<SceneObject> model = isMain ? obj_charMain : charSkin) GiveWeapon(model, index, true);
}

void MatchChar::ChanceCharMainAni() {
    // A request during a pose is dropped, not queued.
    if (obj_charMain && !IsRoutineRunning(PoseRoutine)) StartRoutine(PoseRoutine, CharMainAniDelay());
}

Routine MatchChar::CharMainAniDelay() {
    std::span<const CharAniInfo> poses = HunterPoses;
    if (charMainGroup == CharGroupType::ck) poses = ChickenPoses;
    const CharAniInfo pose = poses[Random::Range(0, Count(poses))];
    const auto animator = AnimatorOf(obj_charMain);

    animator->CrossFade(pose.name, PoseFade);
    // Longer than the fade of 0.2 s, so that the clip read next is the pose and not the one being
    // left.
    co_await Seconds{PoseSettle};
    const float held = animator->CurrentClip().Length() * pose.play;
    // The settling time counts towards the hold: a 1 s clip held for 0.6 of its length waits
    // another 0.35 s.
    co_await Seconds{held - PoseSettle};
    animator->CrossFade("Move", RestFade);
    // Keeps the routine running for a moment, so that no new pose starts as soon as the return to
    // rest begins.
    co_await Seconds{RestSettle};
}

// ---- The line-up. ----

void MatchChar::CreateLm(int body, int weapon) {
    ReplaceBody(lm, lmPos, body);
    GiveWeapon(lm, weapon, false);
}

void MatchChar::CreateCKOne(int index, int ckIndex, int type) {
    // Three separate numbers: the stand, the cage design and the body skin. Stand and cage must be
    // in range, or at() throws.
    CkInfo& stand = list_ck.at(index);
    stand.pos->SetActive(true);
    ReplaceBody(stand.model, stand.pos, type);
    AnimatorOf(stand.model)->SetTrigger("ToMatch");
    DestroyNow(stand.cage);
    stand.cage = PutOn(stand.pos, obj_cage.at(ckIndex));
}

void MatchChar::SetCK0Pos(bool isMe) {
    list_ck.front().pos->SetPosition(isMe ? OwnFirstStandAt : FirstStandAt);
}

void MatchChar::SetCharMainLight(CharGroupType gType) {
    // Lights the given side and puts out the others, so no earlier call needs undoing.
    for (int side = 0; side < Count(obj_charLight); ++side)
        obj_charLight[side]->SetActive(side == static_cast<int>(gType));
}

// ---- The truck and the props. ----

void MatchChar::ShowTruckBoxes(bool paper, bool normal) {
    obj_truckBoxPaper->SetActive(paper);
    obj_truckBox->SetActive(normal);
}

void MatchChar::TruckIn(int id) {
    ani_truck->Play("prop_truck_in");
    // Exactly one kind of box rides in: id 6 brings the paper one, any other id the normal one.
    ShowTruckBoxes(id == PaperBoxId, id != PaperBoxId);
}

void MatchChar::TruckBoxOpen() {
    ShowTruckBoxes(false, false);
    // Stopped first, so that an effect still playing from the last box starts over.
    eff_truckBox->Stop();
    eff_truckBox->Play();
}

void MatchChar::TruckOut() {
    ani_truck->Play("prop_truck_out");
}

void MatchChar::ResetTruck() {
    ShowTruckBoxes(true, true);
    eff_truckBox->Stop();
}

void MatchChar::TVStateChance(bool isShow) {
    obj_tvShow->SetActive(isShow);
}

void MatchChar::PaperStateChance(bool isShow) {
    obj_paper->SetActive(isShow);
}

void ShowroomLens::OnLateStep() {
    const auto camera = Require<Camera>();
    // Never below 1, so screens wider than the reference keep the set angle.
    const float widening = std::max(ReferenceAspect / camera->Aspect(), 1.0f);
    // Widens the tangent of the half angle, which keeps the picture's width on narrow screens: 60
    // degrees at 4:3 become about 75. It starts from the lens's own angle, not the camera's, so
    // the widening does not add up from frame to frame.
    camera->fieldOfView = 2 * std::atan(std::tan(fieldOfView / 2 * DegToRad) * widening) * RadToDeg;
}
