#pragma once

#include <optional>

#include "engine/scene/Component.h"

class Image;
class Text;
class UILevel;

// One line that tells the player what to do next, with the button that does it. A lesson has hints of its own, so it
// stays away from the tutorials; deactivate its object to silence it anywhere else.
class HudPrompt : public Component {
public:
    enum class Advice {
        none,
        findGear,
        openGear,
        rescue,
        heal,
        takeBomb,
        dropBomb,
        shakeDog,
        hidden,
        flee,
        escape,
        downed,
        roasting,
        hunt,
        grab,
        guardDoors,
        timeUp,  // The clock has run out, and the doors are still shut.
        seeAll,
        seen,     // A chicken that the hunter is shown.
        revealed  // The hunter, whom the chickens are shown.
    };
    NESTED_ENUM_NAMES(Advice, none, findGear, openGear, rescue, heal, takeBomb, dropBomb, shakeDog, hidden, flee,
                      escape, downed, roasting, hunt, grab, guardDoors, timeUp, seeAll, seen, revealed)

    Part<SceneObject> line, key;  // The line, and the key that it names.
    Part<Text> txt_key, txt_line;
    Part<Image> icon;  // The button's icon instead of the key, once the player has used touch.

    COMPONENT(HudPrompt, Component, line, key, txt_key, txt_line, icon)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    Advice Choose() const;
    void Show(Advice advice);

    Ref<UILevel> uiLevel;
    Advice shown = Advice::none;
    bool isShownForTouch = false;
};
