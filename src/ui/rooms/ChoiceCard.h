#pragma once

#include "data/guide/DataBeginer.h"
#include "engine/scene/Component.h"

class Button;
class Text;

// A large card for a mode or a side: a button, a glow while it is the chosen one, and a lock over it until the
// player's level opens what it leads to.
class ChoiceCard : public Component {
public:
    Part<SceneObject> light, lock;
    Part<Text> lockText;

    Ref<Button> Press() const;
    void SetUsable(bool usable);
    void SetChosen(bool chosen);
    // Answers whether the part is open.
    bool ShowLevelLock(DataBeginer::GamePart part, int playerLevel, bool onTwoLines);

    COMPONENT(ChoiceCard, Component, light, lock, lockText)
};
