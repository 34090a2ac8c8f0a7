#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/GameEnums.h"
#include "data/tables/DataUI.h"
#include "engine/widgets/Text.h"

class CharacterCtrl;

// What the layers of the HUD share.
namespace Hud {

inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Vec3 ObstacleMarkerLift{0, 10, 0};

// 0 when there is no maximum.
constexpr float Ratio(float value, float max) {
    return max > 0 ? value / max : 0;
}

// Stores the value and answers whether it is new. The HUD polls, and rebuilds a text only when this says so.
template <class T, class Value>
bool Changes(T& shown, const Value& value) {
    return std::exchange(shown, value) != value;
}

std::string Highlight(std::string_view markup);
// Hides the label while it has nothing to say.
void SetCaption(Ref<Text> label, std::string markup);

// Both count from 1.
std::string GearTitle(int number);
std::string DoorTitle(int number);
std::string DoorState(bool isOpen);

// An active clone of a hidden template, beside it.
Ref<SceneObject> CreateMarker(Ref<SceneObject> source);
// The same for a template that carries its parts in a component: the copy's.
template <class T>
Ref<T> CreateMarker(Ref<T> source) {
    return CreateMarker(source->object)->template Require<T>();
}

std::string CharacterName(CharType type);
// The player's name, then the character's unless they are the same, as in a tutorial. Empty without a name.
std::string PlayerCaption(std::string_view name, CharType type, std::string_view separator);
Sprite Portrait(CharType type);
// Where a character is seen. One that is dead or has escaped has left its body behind.
Ref<SceneObject> BodyOf(const CharacterCtrl& character);

// The turn that points a widget's top along a direction on the screen.
Quat Heading(Vec2 direction);

// A chicken as the top bar and the map show it.
struct ChickenStatus {
    static ChickenStatus Of(const CharacterCtrl& chicken);
    std::string Caption() const;
    float RoastedShare() const { return 1 - number / 100.0f; }

    DataUI::CKState state = DataUI::CKState::normal;
    int number = 2;  // Its health, or what is left of its time on the hook.

    friend bool operator==(const ChickenStatus&, const ChickenStatus&) = default;
};

}  // namespace Hud
