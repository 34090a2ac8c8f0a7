// The per-frame step as far as it moves the character, and what the ground under it does.

#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "match/WorldLimits.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/world/objects/G_CookFire.h"
#include "match/world/objects/G_TranslateAreaMgr.h"
#include "playerdata/LastData.h"

namespace {

constexpr float TurnWeight = 0.35f;
constexpr float FloorPushSpeed = 5;
constexpr float SlideProbeLength = 1.6f;
constexpr float FarAway = 70;  // Beyond this from every character moved here, a remote one has no agent or collider.
constexpr float GrassRevealDistance = 5.5f;
constexpr float AreaProbeLength = 0.1f;

constexpr float IdleRadius = 0.2f;
constexpr float ChickenIdleLimit = 30;
constexpr float HunterIdleLimit = 20;
constexpr float HunterEndGameGrace = 15;

bool IsThirdFrame() {
    return Time::FrameCount() % 3 == 0;
}

// The physics cannot take a body at an infinity or far out of the map; a place from outside that gets here unchecked
// is dropped.
bool IsInWorld(Vec3 place, std::string_view what) {
    const auto near = [](float value) { return std::abs(value) <= WorldLimits::Reach; };  // Not so a NaN.
    if (near(place.x) && near(place.y) && near(place.z)) return true;
    Log::Warning("Dropped a {} at ({}, {}, {}), which is no place in the match", what, place.x, place.y, place.z);
    return false;
}

}  // namespace

void CharacterCtrl::OnStep() {
    if (!isInit) return;
    ResetSkillTime();
    if (IsAI) {
        StepBot();
    } else {
        StepMovement();
        if (isOwner) HongGameUse();
    }
    ResetSpeed();
    if (!IsChicken()) return StepHunter();

    StepChicken();
    CheckHideGress();
    if (isOwner) {
        CheckTranslateArea();
        CheakLmDis();
    }
}

void CharacterCtrl::StepBot() {
    NavAgent& agent = *CurrentNavAgent();
    Animate(Length(agent.Velocity()));
    if (beRidi && ckRidi && agent.IsActiveAndEnabled()) agent.SetDestination(ckRidi->Position());
    NavigationUpdate();
    InputDir = WithY(Normalized(agent.Velocity()) * usingSpeed, usingSpeed);
}

void CharacterCtrl::StepMovement() {
    Vec3 move, slide;
    if (isOwner) {
        move = OwnerMove();
        if (!IsChicken()) slide = WallSlide(move);
        InputDir = WithY(move != Vec3{} ? move : slide, usingSpeed);
    }
    const Vec3 flatInput = WithY(InputDir, 0);
    CurrentSpeed = Length(flatInput);

    if (!lmFootEgg) {
        const Vec3 heading = isOwner ? move : flatInput;
        if (heading != Vec3{}) rotate = LookRotation(heading);
        object->SetRotation(lm3IsAim ? rotate : Lerp(object->Rotation(), rotate, TurnWeight));
    }

    float moveValue = CurrentSpeed;
    if (!isOwner) {
        moveValue = FollowRemote();
    } else if (!IsFrozenByTutorial() && !lm3IsAim) {
        object->SetPosition(Position() + (move + slide + Normalized(VehicleDir) * FloorPushSpeed) * Time::DeltaTime);
    }
    if (IsFrozenByTutorial()) {
        InputDir = {};
        CurrentSpeed = 0;
    }
    Animate(moveValue);
}

Vec3 CharacterCtrl::OwnerMove() const {
    if (beRidi && ckRidi) return Normalized(ckRidi->Position() - Position()) * usingSpeed;
    return Normalized(InputSetDir) * (beRidi || lm3IsAim ? 1 : usingSpeed);
}

// The hunter is too broad to walk up to a wall: near one, the part of the move that goes into the surface ahead is
// dropped, and the rest slides along it. The surface is the one the probe meets, a wall's end or a box's side as much
// as a wall's face, and the slide is probed again, so that it rounds ends and stops only in a corner.
Vec3 CharacterCtrl::WallSlide(Vec3& move) const {
    constexpr int MaxSurfaces = 2;
    if (move == Vec3{}) return {};
    Vec3 slide = move;
    bool isNearWall = false;
    for (int surface = 0; surface < MaxSurfaces && slide != Vec3{}; ++surface) {
        const auto wall =
            Physics::Raycast(Position() + Axis::Up, slide, SlideProbeLength, LayerBit(MatchLayer::Obstacle));
        if (!wall) break;
        isNearWall = true;
        const Vec3 normal = Normalized(WithY(wall->normal, 0));
        slide -= normal * std::min(Dot(slide, normal), 0.0f);
    }
    if (!isNearWall) return {};
    move = {};
    return slide;
}

// Carries on in the last known direction and closes the gap to the last known place. Answers the animation value.
float CharacterCtrl::FollowRemote() {
    const float gap = Distance(WithY(Position(), 0), romateTargetV3);
    const bool isMoving = CurrentSpeed > 0 && !lm3IsAim;
    const float reach = (isMoving ? CurrentSpeed : speed) * Time::DeltaTime;
    // It collides while near the own character or a bot that this game moves, either of which may strike, hook or run
    // into it.
    const auto isNearTo = [this](const Character& other) {
        return other && other.Get() != this && Distance(other->Position(), Position()) < FarAway;
    };
    const bool isNear =
        isNearTo(levelCon->ownerCtrl) || std::ranges::any_of(levelCon->otherCtrl, [&](const Character& other) {
            return other && other->IsAI && isNearTo(other);
        });

    CurrentNavAgent()->SetEnabled(isNear);
    charCollider->SetEnabled(isNear);
    if (!isNear) {
        object->SetPosition(gap > 5 ? romateTargetV3 : MoveTowards(Position(), romateTargetV3, reach));
    } else {
        if (isMoving) {
            object->SetPosition(Position() +
                                (WithY(InputDir, 0) + Normalized(VehicleDir) * FloorPushSpeed) * Time::DeltaTime);
        }
        if (!isMoving || gap > 0.5f) {
            const Vec3 next = MoveTowards(Position(), romateTargetV3, reach);
            ResetPos(NavMesh::SamplePosition(next, 0.1f) ? next : romateTargetV3);
        }
    }
    return isMoving || gap > 0.2f ? 1 : 0;
}

void CharacterCtrl::Animate(float moveValue) {
    if (!childBox) return modelScript->SetAniMove(IsChicken() && HP() == 1 ? -moveValue : moveValue);

    const Ref<Animation> wobble = childBox->Get<Animation>();
    if (!wobble) return;
    if (moveValue <= 0.1f) {
        wobble->Stop();
        childBox->SetLocalRotation(Euler(0, childBox->LocalRotation().y, 0));
    } else if (!wobble->IsPlaying()) {
        wobble->Play();
    }
}

// A player who stops playing is shown to the hunter and earns no MVP points.
void CharacterCtrl::HongGameUse() {
    const bool moved = Distance(Position(), lastV3) > IdleRadius;
    if (moved) {
        lastV3 = Position();
        timeLast = 0;
    }
    timeLast += Time::DeltaTime;

    if (!IsChicken()) {
        lmTimeLast = levelCon->IsEscTime() || levelCon->DoorIsOpen() ? lmTimeLast + Time::DeltaTime : 0;
        if (lmTimeLast >= HunterEndGameGrace && timeLast >= HunterIdleLimit) {
            PlayerData::LastData::Instance()->levelIsHong = true;
            lmTimeLast = 0;
        }
        return;
    }

    const bool isBusy =
        cIsDead || cIsOut || cIsOpen || isCuring || otherCureMe || isHelp || otherHelpMe || beHonged || HP() <= 0;
    if (moved || isBusy) {
        if (!moved) timeLast = 0;
        if (std::exchange(isHongGaming, false)) Net_OnMyUpSome(this, SmallAction::HideIdle);
    } else if (timeLast >= ChickenIdleLimit && !isHongGaming) {
        Net_OnMyUpSome(this, SmallAction::ShowIdle);
        PlayerData::LastData::Instance()->levelIsHong = true;
        isHongGaming = true;
        timeLast = 0;
    }
}

void CharacterCtrl::CheckHideGress() {
    if (!Hunter() || IsThirdFrame()) return;
    isInGrass = (GetAreaMark(AreaProbeLength).mask & HideAreaMark) && !beHonged &&
                Distance(Position(), Hunter()->Position()) > GrassRevealDistance;
    modelScript->SetAniMoveY(childBoom ? -1 : isInGrass ? 1 : 0);
    if (!OwnerIsHunter()) return;

    const int layer = isInGrass ? MatchLayer::HiddenInGrass : DefaultLayer;
    if (childBox) {
        childBox->SetLayerRecursively(layer);
    } else {
        charRen->SetCharLayer(layer);
    }
    pNameShow->UpNamePos(!isInGrass);
    ckBodyEff->SetChildType(layer);
}

void CharacterCtrl::CheckTranslateArea() {
    if (!levelCon->translateArea || !IsThirdFrame()) return;
    const bool isOnFloor = !beHonged && (GetAreaMark(AreaProbeLength).mask & TranslateAreaMark);
    VehicleDir = isOnFloor ? levelCon->translateArea->CheckMoveDir(Position()) : Vec3{};
}

void CharacterCtrl::CheakLmDis() {
    const Character hunter = Hunter();
    if (!hunter) return;
    cheakLmThis = shooterWarningTime > 0 || BirdPursueMe || lmPC8 ? -1 : cheakLmDis;
    CKIsShowHeart = Distance(Position(), hunter->Position()) <= cheakLmThis;
    Hud().SetHeartShow(CKIsShowHeart);
    if (cheakLmUp && !cS1ShowLmBool)
        Hud().ShowWarningOne(hunter->object, CKIsShowHeart, MatchWarningType::lm, hunter->charType);
}

void CharacterCtrl::NetWarpPostion(Vec3 target, bool toPos) {
    if (!IsInWorld(target, "move")) return;
    romateTargetV3 = target;
    if (!toPos) return;
    // Or it would leave footprints all along the jump.
    if (ckBodyEff) ckBodyEff->ShowFoot(false);
    ResetPos(target);
    if (ckBodyEff) ckBodyEff->ShowFoot(true);
    object->SetPosition(target);
}

void CharacterCtrl::Net_ResetPos(Vec3 position) {
    if (!IsInWorld(position, "jump")) return;
    CurrentNavAgent()->SetEnabled(false);
    object->SetPosition(position);
    CurrentNavAgent()->SetEnabled(!cIsDead && !cIsOut && !beHonged);
    if (myCook) myCook->object->SetPosition(position);
}
