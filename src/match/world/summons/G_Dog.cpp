// The dog's creation, and its movement from frame to frame.

#include "match/world/summons/G_Dog.h"

#include "data/tables/DataChar.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "match/MatchAuthority.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/G_LVBright.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/summons/SliderBar.h"
#include "match/world/summons/Summons.h"

namespace {

constexpr float HeelDistance = 4;
constexpr float StrayDistance = 8;  // From here on it runs straight to its owner.
constexpr float SlowestReplan = 3.2f, QuickestReplan = 0.1f, PursuitReplan = 0.25f;
constexpr float FitStamina = 50;
constexpr float LeashLength = 20;

}  // namespace

DEFINE_COMPONENT(G_Dog)
DEFINE_COMPONENT(OnDogAnimation, OnDogAtkClipEnd)

void OnDogAnimation::OnDogAtkClipEnd() {
    if (dogInstance) dogInstance->OnDogAtkCliEnd();
}

void G_Dog::CreatDogReq(Vec3 position, int ownerId, float speed, Callback<Ref<G_Dog>> done, uint8_t skinIdx,
                        int abilities) {
    // Stored before either path, as CreatDog calls it. There is one slot, so a second request
    // replaces the callback of the first.
    registry->onCreatCB = std::move(done);
    DogCreatInfo info{.ownerPlayer = ownerId,
                      .spd = speed,
                      .pt = {position.x, position.z},
                      .abilityFlag = static_cast<uint8_t>(abilities),
                      .skinIdx = skinIdx};
    const G_LevelControl& level = *G_LevelControl::Instance();
    LcoalLogFile(Format("CreatDogReq-{0} [pt:({1},{2}), owner:{3}, spd:{4}]", level.isLocalMode ? "Local" : "Net",
                        position.x, position.z, ownerId, speed));
    if (level.isLocalMode) {
        // Building the record from info also gives it its local id.
        CreatDog(std::make_shared<DogData>(info));
    } else if (*s_relink == 0 && level.netCtrl) {
        level.netCtrl->CreateDog(info);
    }
}

// A match has one dog: a new one takes the place of the last, which would otherwise go on following the hunter.
Ref<G_Dog> G_Dog::Spawn(const DogData& data) {
    if (const Ref<G_Dog> earlier = std::exchange(registry->dog, nullptr)) {
        // Destroying the dog does not undo its hold, so a chicken in its jaws has to be released
        // first.
        earlier->ReleaseHold();
        Destroy(earlier->object);
    }
    const Prefab& pet = DataChar::Instance().GetSniperComponentByIdx(data.skinIdx).petGO;
    const Ref<G_Dog> dog = Instantiate(pet, {data.pt.x, 0, data.pt.y}, {})->Require<G_Dog>();
    dog->object->name = fmt::format("Dog_{:04}", data.netID);
    dog->levelCtr = G_LevelControl::Instance();
    // Stamina bar and vision light are shown only when the viewer's own character is not a
    // chicken.
    dog->isLmView = !dog->levelCtr->ownerCtrl->IsChicken();
    return registry->dog = dog;
}

Ref<G_Dog> G_Dog::CreatDog(std::shared_ptr<DogData> data) {
    const Ref<G_Dog> dog = Spawn(*data);
    // The record is attached before the callback runs, so the receiver can read mData.
    dog->BlindEvent(std::move(data));
    registry->onCreatCB(dog);
    return dog;
}

Ref<G_Dog> G_Dog::Relink(std::shared_ptr<DogData> data) {
    LcoalLogFile("Relink Dog:" + data->ToString());
    // A dog with the same id is kept and merely given the new record; with another id, Spawn
    // replaces it.
    Ref<G_Dog> dog = GetDogWithNetID(data->netID);
    if (!dog) dog = Spawn(*data);
    dog->BlindEvent(std::move(data));
    // Only a flag, because the replay needs the owner and the bars, which OnFirstFrame and the
    // first OnStep provide.
    dog->bRelink = true;
    return dog;
}

Ref<G_Dog> G_Dog::GetDogWithNetID(int netId) {
    return registry->dog && registry->dog->mData->netID == netId ? registry->dog : nullptr;
}

void G_Dog::CleanAllData() {
    *s_relink = 0;
    *registry = {};
}

void G_Dog::OnFirstFrame() {
    InitNavigation();
    CurrentNavAgent()->speed = mData->spd;
    // Holds until the first ShowStamina, which sets 1 or 0.64.
    if (dogModeGO) dogModeGO->SetLocalScale(0.8f);
    if (dogVission) dogVission->object->SetActive(isLmView);
    hpSliderBar = CreateBar("DogHpBar", DogData::FullStamina, mData->hp);
    hpSliderBar->object->SetActive(isLmView);
    catchSliderBar = CreateBar("DogCapBar", DogData::HoldTime, 0);
    catchSliderBar->object->SetActive(false);
    if (debugUI) Graphics::OnOverlay().Add(this, &G_Dog::DrawDebugUI);
}

void G_Dog::OnDestroy() {
    if (hpSliderBar) Destroy(hpSliderBar->object);
    if (catchSliderBar) Destroy(catchSliderBar->object);
}

Ref<SliderBar> G_Dog::CreateBar(std::string_view name, float most, float value) const {
    const Ref<SliderBar> bar = Instantiate(hpBarGo, Position() + barOffset, {})->Require<SliderBar>();
    bar->object->name = fmt::format("{}_{:04}", name, mData->netID);
    bar->Set(object, most, value, barEular, barOffset);
    return bar;
}

void G_Dog::LinkToOwner() {
    mOwner = levelCtr->lmCtrl;
    mOwner->myDog = this;
    ScaleDogVission(mOwner->lm2BirdVisionRange);
}

void G_Dog::OnStep() {
    // Until the level is set up and, online, the match is entered, nothing moves and queued shows
    // wait.
    if (!levelCtr->IsInit() || (!levelCtr->isLocalMode && levelCtr->netCtrl && !levelCtr->netCtrl->IsInMatch())) return;
    if (!mOwner) LinkToOwner();
    if (!actList.empty()) {
        const auto show = std::move(actList.front());
        // The show leaves the queue before it runs, so an event raised by it lines up behind the
        // others.
        actList.pop_front();
        show();
    }
    // Comes after LinkToOwner, since the replay reads the owner's level. The flag is cleared as it
    // is read, so this happens once for each relink.
    if (std::exchange(bRelink, false)) ReplayRelinkedState();

    sincePlan += Time::DeltaTime;
    if (mData->state == DogData::Following) {
        Follow();
        ShowStamina();
    } else if (mData->state == DogData::Pursuing) {
        Pursue();
    } else if (dogCapture) {
        // The record can already be Holding while ShowCapture still waits in the queue, so
        // dogCapture, not the state alone, decides this branch.
        dogCapture->OnTick(Time::DeltaTime);
        catchSliderBar->mValue = dogCapture->RemaindSeconds();
    }

    const NavAgent& agent = *CurrentNavAgent();
    // What is recorded is the place that the dog is heading for, not where it stands, and only the
    // hunter's client writes it.
    if (mOwner->isOwner) mData->SetMoveInfo(WithY(agent.Destination(), 0), EulerAngles(object->Rotation()));
    // Ticked after the queue was served, so an event raised here is shown on the next step at the
    // earliest.
    if (levelCtr->isLocalMode) mData->OnTick(Summons::MillisecondsPerStep);
    hpSliderBar->mValue = mData->hp;
    dogAnimator->SetFloat("Spd", Length(agent.Velocity()));
    dogAnimator->SetInt("DogState", mData->state);
}

void G_Dog::ReplayRelinkedState() {
    // Must come before ShowBack, which passes this speed on to the agent; a relinked record starts
    // with 0.
    mData->spd = mOwner->charLevel < 2 ? DogData::NormalSpeed : DogData::TrainedSpeed;
    ShowBack({});  // The end of a bite may have been missed while the link was down.
    // Carries the seconds left rather than the full HoldTime, so the bar and the hold resume where
    // they were.
    DogCaptureInfo capture{.netID = mData->netID, .targetPlayer = mData->capturePlayer, .captureDt = mData->captrueDt};
    if (mData->state == DogData::Holding) {
        dogAnimator->SetTrigger("BeginAtk");
        capture.atkState = DogCaptureInfo::Hold;
        ShowCapture(capture);
    } else if (mData->state == DogData::Pursuing) {
        mPursuiter = levelCtr->FindPlayerByNetID(mData->pursuitPlayer);
        // Pursuing with nobody pursued is a bite under way, so the capture is shown again.
        if (mData->pursuitPlayer == -1) ShowCapture(capture);
    }
}

// The farther it has strayed, the sooner it looks for its owner again.
void G_Dog::Follow() {
    const float distance = Distance(Position(), mOwner->Position());
    // Beside its owner it waits 3.2 s between plans, at 4 units 1.65 s, and at 8 units 0.1 s.
    if (sincePlan < Lerp(SlowestReplan, QuickestReplan, distance / StrayDistance)) return;
    SetDestination(distance < StrayDistance ? PlaceBesideOwner() : mOwner->Position());
    sincePlan = 0;
}

// The first place on a half circle around him that the dog can run straight to.
Vec3 G_Dog::PlaceBesideOwner() const {
    // The random 20 degrees to either side vary the spot from one plan to the next.
    const float first = Angle(mOwner->object->Right(), Axis::Forward) + Random::Range(-20.0f, 20.0f);
    Vec3 place;
    for (int sweep = 0; sweep <= 180; sweep += 10) {
        const float angle = (first + sweep) * DegToRad;
        place = mOwner->Position() + Vec3{std::cos(angle), 0, std::sin(angle)} * HeelDistance;
        // Tests the line one unit above the ground. If all 19 places are blocked, the loop runs
        // out and the last one is used.
        if (!Physics::Linecast(Position() + Axis::Up, place + Axis::Up)) break;
    }
    return place;
}

void G_Dog::Pursue() {
    if (!mPursuiter) return;
    if (sincePlan > PursuitReplan) {
        SetDestination(mPursuiter->Position());
        sincePlan = 0;
        // Checked only when a plan is due, so a target that stops being prey is given up within
        // about a quarter of a second.
        if (!Summons::IsPrey(*mPursuiter)) return EndCapture(DogBackInfo::Recalled);
    }
    // Only the hunter's client starts a bite, and none starts while an earlier one is unfinished.
    if (!mOwner->isOwner || !canCapture) return;

    // It takes any chicken that crosses its way.
    for (const Ref<CharacterCtrl> chicken : levelCtr->ckCtrl) {
        if (!Summons::IsPrey(*chicken) ||
            Summons::GroundDistance(chicken->Position(), Position()) >= DogData::attactRange)
            continue;
        LcoalLogFile(Format("BeginCapture:{0}, hp:{1}", chicken->NetID, chicken->HP()));
        // Cleared before the request, because online the answer takes time and the following steps
        // would ask again. ShowBack sets it once more.
        canCapture = false;
        return BeginCapture(chicken->NetID);
    }
}

// A tired dog is a puppy.
void G_Dog::ShowStamina() {
    const bool isFit = mData->hp >= FitStamina;
    // Acts only on a change. bigHeadState starts empty, which equals neither true nor false, so
    // the first call always applies the look.
    if (std::exchange(bigHeadState, isFit) == isFit) return;
    redEyes->SetActive(isFit);
    if (headBip) headBip->SetLocalScale(isFit ? 1 : 1.25f);
    if (dogModeGO) dogModeGO->SetLocalScale(isFit ? 1 : 0.64f);
}

bool G_Dog::CanPursuite() const {
    // Half the stamina is enough to go, which allows 10 seconds of pursuit. Before LinkToOwner has
    // run there is no owner, and the answer is no.
    return mOwner && IsFollowing() && mData->hp >= FitStamina &&
           Summons::GroundDistance(Position(), mOwner->Position()) < LeashLength;
}

void G_Dog::ScaleDogVission(float scale) {
    if (dogVission) dogVission->SetRadius(DogData::visionRange * scale);
}
