#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

// One slot of the loadout: its button, and the list of choices that this component sits on.
class LoadoutSlot : public Component {
public:
    static constexpr int Nothing = -1;

    struct Choice {
        int id = Nothing;
        int level = 0, levelMax = 1;
        Sprite icon;
        std::string name, effect;
        Sprite frame;  // Optional.
    };

    Ref<SceneObject> button;
    Ref<SceneObject> rowTemplate;

    void Fill(std::vector<Choice> newChoices, const std::string& title);
    void ShowEquipped(int id);
    // False when there is nothing to choose from.
    bool Open();
    void Close();

    // Null when there is none. Do not keep the pointer.
    const Choice* Find(int id) const;
    const Choice* Pressed() const;  // The one whose row holds the selected widget.

    COMPONENT(LoadoutSlot, Component, button, rowTemplate)

private:
    std::vector<Choice> choices;
    std::vector<Ref<SceneObject>> rows;  // One a choice.
};
