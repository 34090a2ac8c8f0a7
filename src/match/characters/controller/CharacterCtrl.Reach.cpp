// What lies in reach. The answers only choose which request to raise.

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/characters/summoner/G_SumSkillObj.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/objects/G_SceneBox.h"
#include "match/world/objects/G_SceneObs.h"

namespace {

// Answers proximity questions from present positions and facings. The helpers gather what a sphere
// touches, measure the angle off the facing, and pick a waiting pile or the nearest accepted
// character; the methods add their own state filters. The const queries return an empty value or
// -1 when nothing fits. The others store their choice in cureOne, helpOne or copyOne, and the
// first two of these are left alone once a cure or a rescue has been requested, so that the target
// cannot change under it.
constexpr float RushReach = 2;
constexpr float SwingReachForChickens = 3.5f;
constexpr float SwingReachForObjects = 5.5f;
constexpr float BombSwingFactor = 1.5f;  // Of a pile's pick-up distance.
constexpr float TeamMateReach = 3;
// A shot's cone narrows with distance.
constexpr float ShotAngleAtMuzzle = 15, ShotAngleAtRange = 3;

// A sweep of length 0 turns the cast into a plain overlap test around the object. The asking
// character may be among the hits, so callers must leave it out themselves.
std::vector<RaycastHit> Overlaps(const SceneObject& from, float radius, int layer) {
    return Physics::SphereCastAll(from.Position(), radius, from.Forward(), 0, LayerBit(layer));
}

// The direction to the point is not flattened, so a difference in height widens the angle.
float AngleOffFacing(const SceneObject& from, Vec3 point) {
    return Angle(LookRotation(from.Forward()), LookRotation(point - from.Position()));
}

// Returns the first waiting pile in the map's order that is within reach, not the nearest one.
// With a cheakDis of 2 and a factor of 1.5, a pile exactly 3 away still counts.
Ref<G_BoomGroup> ReadyPileNear(const G_BoomManager& bombs, Vec3 point, float reachFactor) {
    for (const auto& [id, pile] : bombs.dic_boomGroup) {
        if (pile->state == G_BoomGroup::BoomGroupState::wait &&
            Distance(point, pile->object->Position()) <= pile->cheakDis * reachFactor) {
            return pile;
        }
    }
    return {};
}

// The first wins a tie.
template <class Predicate>
Ref<CharacterCtrl> Nearest(const std::vector<Ref<CharacterCtrl>>& characters, Vec3 point, Predicate accepts) {
    Ref<CharacterCtrl> nearest;
    float best = 0;
    for (const Ref<CharacterCtrl> character : characters) {
        if (!accepts(*character)) continue;
        const float distance = Distance(point, character->Position());
        // best means nothing until a first character is held, so its starting 0 must not be
        // compared.
        if (nearest && distance >= best) continue;
        nearest = character;
        best = distance;
    }
    return nearest;
}

}  // namespace

// Characters and obstacles compete in one list and the nearest usable one wins. With isHong only
// chickens lying on the floor are accepted from that list. At most one field of the answer is set,
// and callers tell the kinds apart by which one it is.
CharacterCtrl::LmAttackInfo CharacterCtrl::FireHitCheck(bool isRush, bool isHong) const {
    auto candidates = Overlaps(*object, isRush ? RushReach : SwingReachForChickens, MatchLayer::Character);
    std::ranges::copy(Overlaps(*object, isRush ? RushReach : SwingReachForObjects, MatchLayer::Obstacle),
                      std::back_inserter(candidates));
    // The limit applies to each side of the facing, so 80 covers an arc of 160 degrees.
    const float angleLimit = charType == CharType::hunter ? 80 : 90;

    LmAttackInfo pick;
    std::optional<float> best;
    for (const RaycastHit& hit : candidates) {
        if (hit.object == object || AngleOffFacing(*object, hit.object->Position()) > angleLimit) continue;
        // Candidates are ranked by distance on the ground; the overlap above still measured in
        // three dimensions.
        const Vec3 toTarget = WithY(hit.object->Position() - Position(), 0);
        const float distance = Length(toTarget);
        if (best && distance >= *best) continue;

        const Character chicken = hit.object->Get<CharacterCtrl>();
        if (isHong) {
            if (!chicken || !chicken->LiesOnTheFloor()) continue;
            pick = {.ckCtrl = chicken};
        } else if (chicken && chicken->HP() > 0) {
            // One behind a wall is safe, but still shields whatever lies farther off.
            if (!Physics::Raycast(Position(), toTarget, distance, LayerBit(MatchLayer::Wall)))
                pick = {.ckCtrl = chicken};
        } else if (const auto obstacle = hit.object->Get<G_SceneObs>()) {
            // Assigning a whole new struct also clears a farther pick made earlier in the loop.
            pick = {.obs = obstacle};
        } else if (const auto box = hit.object->Get<G_SceneBox>()) {
            pick = {.box = box};
        } else {
            // Skipping leaves best as it was, so an object of no interest hides nothing behind it.
            continue;
        }
        best = distance;
    }
    // Piles do not compete on distance: one is looked for only when nothing else was picked, even
    // if it lies nearer.
    if (!pick.ckCtrl && !pick.obs && !pick.box)
        pick.boom = ReadyPileNear(*levelCon->boomManager, Position(), BombSwingFactor);
    return pick;
}

// No wall stops a shot.
CharacterCtrl::Character CharacterCtrl::CheakShooter() const {
    std::vector<Character> inRange;
    for (const RaycastHit& hit : Overlaps(*object, lm3ShooterDis, MatchLayer::Character)) {
        // Objects on the layer that carry no CharacterCtrl are dropped here, so the list holds no
        // null entries.
        if (const Character character = hit.object->Get<CharacterCtrl>()) inRange.push_back(character);
    }
    return Nearest(inRange, Position(), [this](const CharacterCtrl& target) {
        // The limit falls in a straight line. With a range of 20 it is 15 degrees at the muzzle, 9
        // at a distance of 10 and 3 at 20.
        const float limit = ShotAngleAtMuzzle - (ShotAngleAtMuzzle - ShotAngleAtRange) *
                                                    Distance(Position(), target.Position()) / lm3ShooterDis;
        return &target != this && target.HP() > 0 && AngleOffFacing(*object, target.Position()) <= limit;
    });
}

int CharacterCtrl::CKCheakBoom() const {
    // A chicken that already carries a bomb, has no health or is held by the dog gets the same -1
    // as one with no pile near.
    if (childBoom || HP() <= 0 || beHitByDog) return -1;
    const Ref<G_BoomGroup> pile = ReadyPileNear(*levelCon->boomManager, Position(), 1);
    return pile ? pile->id : -1;
}

// The nearest team-mate that could be rescued (health 0) or cured (health 1).
CharacterCtrl::Character CharacterCtrl::CkCheakCk(int hp) const {
    return Nearest(levelCon->ckCtrl, Position(), [&](const CharacterCtrl& other) {
        if (&other == this || other.HP() != hp || other.otherCureMe || other.otherHelpMe || other.cIsDead ||
            other.cIsOut)
            return false;
        // Any health other than 0 or 1 matches nobody, because both branches then fail.
        const bool isEligible = hp == 0 ? !other.isBeHonging : hp == 1 && !other.isCannotCure;
        return isEligible && Distance(Position(), other.Position()) <= TeamMateReach;
    });
}

void CharacterCtrl::CheakCureOne() {
    if (!ActsAs(CharType::cure) || isCuring != Idle) return;
    const Character wounded = CkCheakCk(1);
    if (!wounded || !OtherCureSelf(*wounded)) cureOne = wounded;
}

bool CharacterCtrl::OtherCureSelf(const CharacterCtrl& chicken) {
    return chicken.playerSkill && chicken.playerSkill->IsSpellingHealth();
}

void CharacterCtrl::CheakHelpOne() {
    // A running rescue keeps its target; StepCureAndHelp reads helpOne until it ends.
    if (isHelp == Idle) helpOne = CkCheakCk(0);
}

std::vector<CharacterCtrl::Character> CharacterCtrl::CopyCandidates() const {
    std::vector<Character> candidates;
    // No health or a running slot 1 cool-down gives an empty list, which clears copyOne in
    // CheakCopyOne.
    if (HP() <= 0 || skill1Time > 0) return candidates;
    std::ranges::copy_if(levelCon->ckCtrl, std::back_inserter(candidates), [this](Character other) {
        return other->charType != CharType::copy && other->HP() > 0 && !other->cIsDead && !other->cIsOut &&
               Distance(Position(), other->Position()) <= copyDis;
    });
    return candidates;
}

CharacterCtrl::Character CharacterCtrl::GetTalent8CopyOne() const {
    if (!IsPlayedHere()) return nullptr;
    const auto candidates = CopyCandidates();
    // The empty list is caught first, since there would be no index to draw from it.
    return candidates.empty() ? nullptr : candidates[Random::Range(0, Count(candidates))];
}

void CharacterCtrl::CheakCopyOne() {
    if (charType != CharType::copy || !IsPlayedHere()) return;
    copyOne = Nearest(CopyCandidates(), Position(), [](const CharacterCtrl&) { return true; });
    if (!isOwner || Talent(8) > 0) return;
    // Every chicken is told, not only the chosen one, so the mark leaves the former choice. With
    // no choice all marks go off.
    for (const Character chicken : levelCon->ckCtrl) chicken->pNameShow->ShowCopySkill(chicken == copyOne);
}
