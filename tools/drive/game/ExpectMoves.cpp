#include <cmath>
#include <vector>

#include "drive/ScriptRunner.h"
#include "engine/core/Strings.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"

namespace {

constexpr float LongestSetUp = 5;
constexpr float FarEnough = 1;  // Metres on the ground: more than a correction of the place.

// The characters of the side that this game does not steer: what another game plays and the match server relays.
std::vector<Ref<CharacterCtrl>> SteeredElsewhere(const G_LevelControl& level, std::string_view side) {
    std::vector<Ref<CharacterCtrl>> found;
    const auto take = [&](const Ref<CharacterCtrl>& one) {
        if (one && !one->IsPlayedHere()) found.push_back(one);
    };
    if (side == "hunter") {
        take(level.lmCtrl);
    } else {
        for (const Ref<CharacterCtrl>& one : level.ckCtrl) take(one);
    }
    return found;
}

float GroundDistance(Vec3 from, Vec3 to) {
    return std::hypot(to.x - from.x, to.z - from.z);
}

// Waits until a character of that side that another game steers has walked away from where it stood, in this
// game's world, and prints where it went.
void ExpectMoves(ScriptRunner& runner, Arguments arguments) {
    const std::string side = arguments.Word();
    const float seconds = arguments.Seconds();
    arguments.End();
    if (side != "hunter" && side != "chickens") throw ScriptError{"hunter or chickens, not " + side};
    const auto hasBegun = [] { return G_LevelControl::Instance() && G_LevelControl::Instance()->IsInit(); };
    if (!runner.WaitUntil(hasBegun, LongestSetUp)) throw ScriptError{"no match is running"};
    const std::vector<Ref<CharacterCtrl>> others = SteeredElsewhere(*G_LevelControl::Instance(), side);
    if (others.empty()) throw ScriptError{"no " + side + " of this match is steered by another game"};
    std::vector<Vec3> starts;
    for (const Ref<CharacterCtrl>& one : others) starts.push_back(one->object->Position());
    size_t moved = others.size();
    const auto hasMoved = [&] {
        for (size_t index = 0; index < others.size(); ++index) {
            if (!others[index]->object) continue;
            if (GroundDistance(starts[index], others[index]->object->Position()) >= FarEnough) {
                moved = index;
                return true;
            }
        }
        return false;
    };
    if (!runner.WaitUntil(hasMoved, seconds)) {
        throw ScriptError{Format("no {0} that another game steers moved in {1} s", side, seconds)};
    }
    const Vec3 from = starts[moved], to = others[moved]->object->Position();
    runner.Output() << Format("the {0} steered elsewhere moved from {1:0.0} {2:0.0} to {3:0.0} {4:0.0}\n", side, from.x,
                              from.z, to.x, to.z);
}

const DriveCommand command{"expect-moves hunter|chickens SECONDS", &ExpectMoves};

}  // namespace
