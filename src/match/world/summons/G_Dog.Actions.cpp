// What changes the dog's record, and how the record's events are shown.

#include "match/world/summons/G_Dog.h"
#include "engine/anim/Animator.h"
#include "match/MatchAuthority.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/summons/SliderBar.h"
#include "match/world/summons/Summons.h"

namespace {
constexpr float StruggleInterval = 0.2f;
constexpr float LungeSpeedFactor = 2;
}  // namespace

bool G_Dog::BeginPursuit(int targetPlayer) {
    if (targetPlayer == -1) {
        const Ref<CharacterCtrl> nearest = Summons::NearestPrey(Position(), INFINITY);
        if (!nearest) return false;
        targetPlayer = nearest->NetID;
    }
    // The record carries where the dog stands now, and ShowPursuit puts it back on that spot when
    // the event is shown.
    const DogPursuitInfo info{.netID = mData->netID, .targetPlayer = targetPlayer, .pt = {Position().x, Position().z}};
    // Online this only asks: the state stays Following until the record comes back, so true means
    // that a target was found, not that the pursuit has begun.
    levelCtr->isLocalMode ? mData->OnBeginPursuit(info) : levelCtr->netCtrl->DogBeginPursuit(info);
    return true;
}

void G_Dog::BeginCapture(int targetPlayer) {
    // Set at once, because offline RequestCapture hands it to the record as the target, while
    // ShowCapture runs only on a later step.
    mCapture = levelCtr->FindPlayerByNetID(targetPlayer);
    RequestCapture({.netID = mData->netID, .targetPlayer = targetPlayer, .atkState = DogCaptureInfo::Lunge});
}

// A bite that ends after the dog has given up holds nobody.
void G_Dog::OnDogAtkCliEnd() {
    // The clip is also replayed for a hold after a reconnect. The state is then Holding, so its
    // end asks for nothing.
    const bool isLunging = mData->state == DogData::Pursuing && mData->pursuitPlayer == -1;
    if (!mOwner || !mOwner->isOwner || !mCapture || !isLunging) return;
    RequestCapture({.netID = mData->netID, .targetPlayer = mCapture->NetID, .atkState = DogCaptureInfo::Hold});
}

void G_Dog::RequestCapture(DogCaptureInfo info) {
    levelCtr->isLocalMode ? mData->OnBeginCapture(info, mCapture) : levelCtr->netCtrl->DogBeginCapture(info);
}

void G_Dog::EndCapture(DogBackInfo::Reason reason) {
    const DogBackInfo info{.netID = mData->netID, .reason = reason};
    levelCtr->isLocalMode ? mData->OnBeginBack(info) : levelCtr->netCtrl->DogBeginBack(info);
}

void G_Dog::BeAtkByCapture(float damage) {
    // dogCapture exists from the show of the hold to its release, so struggles outside that span
    // are dropped.
    if (!dogCapture || Time::SinceSceneLoad() < nextStruggle) return;
    nextStruggle = Time::SinceSceneLoad() + StruggleInterval;
    const DogBeAtkInfo info{.damage = damage};
    levelCtr->isLocalMode ? mData->OnBeAtk(info) : levelCtr->netCtrl->DogBeAtk(info);
}

void G_Dog::BlindEvent(std::shared_ptr<DogData> data) {
    // Shows still waiting belong to the record being replaced.
    actList.clear();
    mData = std::move(data);
    const auto queue = [this](auto show) {
        // The info is captured by value, since the show runs on a later step, when the event's
        // argument is gone.
        return [this, show](auto info) { actList.push_back([this, show, info] { std::invoke(show, this, info); }); };
    };
    mData->beginPursuitEvent.Set(this, queue(&G_Dog::ShowPursuit));
    mData->beginCaptureEvent.Set(this, queue(&G_Dog::ShowCapture));
    mData->beginBackingEvent.Set(this, queue(&G_Dog::ShowBack));
    mData->beAtkEvent.Set(
        this, queue([](G_Dog* dog, const DogBeAtkInfo& struggle) {
            // The damage counts as seconds already served, matching what DogData::OnBeAtk takes
            // off the time left.
            if (dog->dogCapture)
                dog->dogCapture->SetElapsedSeconds(dog->dogCapture->ElapsedSeconds() + struggle.damage);
        }));
}

void G_Dog::ShowPursuit(const DogPursuitInfo& info) {
    mPursuiter = Summons::FindChicken(info.targetPlayer);
    CurrentNavAgent()->stoppingDistance = 1;
    ResetPos({info.pt.x, 0, info.pt.y});
    redEyes->SetActive(true);
}

void G_Dog::ShowCapture(const DogCaptureInfo& info) {
    mCapture = Summons::FindChicken(info.targetPlayer);
    if (!mCapture) return;
    if (info.atkState == DogCaptureInfo::Lunge) {
        dogAnimator->SetTrigger("BeginAtk");
        // An untrained dog lunges at 24 instead of 12; ShowBack restores the speed.
        CurrentNavAgent()->speed = mData->spd * LungeSpeedFactor;
        return SetDestination(mCapture->Position());
    }

    // An earlier hold is undone first; otherwise the emplace below would replace it without its
    // Undo.
    ReleaseHold();
    if (mOwner->isOwner) {
        holdListener = std::make_unique<Object>();
        // Only the hunter's client listens, so one hit is reported once. Ending the hold here
        // merely queues ShowBack, so the listener is not destroyed inside its own callback.
        mCapture->OnCkBeHit.Add(holdListener.get(), [this] { EndCapture(DogBackInfo::PreyHit); });
    }
    dogCapture.emplace(object, mCapture->object, info.captureDt).Excute();
    hpSliderBar->object->SetActive(false);
    catchSliderBar->SetFillValue(info.captureDt, info.captureDt);
    catchSliderBar->object->SetActive(true);
}

void G_Dog::ShowBack(const DogBackInfo& info) {
    hpSliderBar->object->SetActive(isLmView);
    catchSliderBar->object->SetActive(false);
    CurrentNavAgent()->speed = mData->spd;
    canCapture = true;
    ReleaseHold();
    const bool wounds = info.reason == DogBackInfo::NoStruggle || info.reason == DogBackInfo::DirectBite;
    // A wound leaves 1 HP: a chicken at 3 drops to 1, and one at 1 is left alone.
    if (wounds && mCapture && mCapture->HP() > 1) mCapture->Net_SetCkHP(1, false);
}

// Does nothing when no hold is on, so callers need not check first.
void G_Dog::ReleaseHold() {
    holdListener.reset();
    if (dogCapture) dogCapture->Undo();
    dogCapture.reset();
}
