// The speed in use: standing changes are collected early in the frame, and the state's own factors at its end.

#include "match/characters/controller/CharacterParts.h"
#include "match/characters/skills/Char_CKMuscle.h"

namespace {

using Changes = std::vector<CharacterCtrl::SpeedChanceInfo>;

// Builds usingSpeed from the base speed, a sum and a product. ResetSpeed folds the listed changes
// into speedAdd and speedMul, CkEndSpeed or LmEndSpeed applies the state's factors, and
// CommitSpeed stores the result and resets both. A speedMul of 0 set directly elsewhere therefore
// holds only until the next commit, while listed changes last until they expire or are removed by
// id.
constexpr float EscapeSpeed = 13.5f;
constexpr float CrawlFactor = 0.05f;
constexpr float PanicFactor = 1.5f;
constexpr float StunnedFactor = 0.1f;

// Ids only rise, so removing a change leaves the ids held by others valid. Forever switches the
// timer off.
int Append(Changes& changes, int& nextId, float amount, float seconds) {
    changes.push_back({nextId, amount, seconds != CharacterCtrl::Forever, seconds});
    return nextId++;
}

void RemoveById(Changes& changes, int id) {
    std::erase_if(changes, [id](const auto& change) { return change.id == id; });
}

// This also advances the timer, so it must run once per change and frame.
bool Expires(CharacterCtrl::SpeedChanceInfo& change) {
    return change.useTime && (change.timeNow -= Time::DeltaTime) <= 0;
}

}  // namespace

int CharacterCtrl::SetSpeedAdd(float add, float seconds) {
    return Append(list_speedAdd, sAddMax, add, seconds);
}

int CharacterCtrl::SetSpeedMul(float factor, float seconds) {
    return Append(list_speedMul, sMulMax, factor, seconds);
}

void CharacterCtrl::RemoveSpeedAdd(int id) {
    RemoveById(list_speedAdd, id);
}

void CharacterCtrl::RemoveSpeedMul(int id) {
    RemoveById(list_speedMul, id);
}

void CharacterCtrl::RemoveAllSpeed(bool add, bool mul) {
    if (add) list_speedAdd.clear();
    if (mul) list_speedMul.clear();
}

void CharacterCtrl::SetEscSpeed() {
    usingSpeed = speed = EscapeSpeed;
}

// A change still counts in the frame in which it expires.
void CharacterCtrl::ResetSpeed() {
    for (auto change = list_speedAdd.begin(); change != list_speedAdd.end();) {
        speedAdd += change->num;
        change = Expires(*change) ? list_speedAdd.erase(change) : change + 1;
    }
    // The sum cannot pull the speed below zero: with a speed of 5, a total of -8 becomes -5.
    speedAdd = std::max(speedAdd, -speed);

    for (auto change = list_speedMul.begin(); change != list_speedMul.end();) {
        speedMul *= change->num;
        if (Expires(*change)) {
            change = list_speedMul.erase(change);
        } else if (change->useTime && speedMul == 0) {
            break;  // While it is held still, the later changes keep their time.
        } else {
            ++change;
        }
    }
    speedMul = std::max(speedMul, 0.0f);
}

bool CharacterCtrl::RunsAtNoHealth() const {
    return muscleScript && muscleScript->HasRunTimeLeft();
}

void CharacterCtrl::CkEndSpeed() {
    // The order is the priority: out or dead, then held or busy, then without health, then the
    // ordinary changes.
    if (cIsOut || cIsDead) {
        speedMul = 0;
        if (cIsDead && HP() != 0) CurrentState->SetHP(0);
    } else if (beHonged || beHitByDog || isCuring || otherCureMe || isHelp || otherHelpMe) {
        speedMul = 0;
    } else if (HP() <= 0) {
        // A muscle chicken with run time left keeps its full speed here; others crawl, so 6
        // becomes 0.3.
        if (!RunsAtNoHealth()) {
            speedMul *= CrawlFactor;
            modelScript->SetToDead();
        }
    } else {
        // While the chicken panics after a hit, the bird's slowdown does not apply.
        if (cHit1SpeedUp) {
            speedMul *= PanicFactor;
        } else if (BirdPursueMe) {
            speedAdd = charLevel <= 0 ? -1 : charLevel <= 2 ? -1.5f : -2;
        }
        // A power of 0.3 against 0.1 leaves a factor of 0.8. A larger pc9Power gives 1, never a
        // gain.
        if (lmPC6) speedMul *= 1 - std::max(lmpc6Power - pc9Power, 0.0f);
    }
    CommitSpeed();
}

void CharacterCtrl::LmEndSpeed() {
    if (lmS0Bool || lmState == LmState::s2) {
        speedMul = 0;
    } else if (charType == CharType::repairman) {
        if (lm4S1Booling) speedMul = 0;
        // During a rush the repairman is not slowed by the egg.
        if (lm4S1Bool) {
            speedAdd += lm4S1Speed;
        } else if (lmFootEgg) {
            speedMul *= StunnedFactor;
        }
    } else if (lmFootEgg) {
        speedMul *= StunnedFactor;
    } else if (lmState == LmState::s3 || lm2SetTrapAni) {
        speedMul = 0;
    } else if (lmS1Bool) {
        speedAdd += lmS1Speed;
    }
    CommitSpeed();
}

void CharacterCtrl::CommitSpeed() {
    // With a speed of 6, a sum of -1.5 and a product of 0.5 the result is 2.25. The clamp is
    // needed again because the state's changes came after the one in ResetSpeed.
    usingSpeed = speedMul * std::max(0.0f, speed + speedAdd);
    speedAdd = 0;
    speedMul = 1;
}
