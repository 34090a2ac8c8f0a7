#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "ui/framework/RowList.h"

class Image;
class Text;
class UILayoutDrag;
class UILevelStar;

// The loadout's button for one slot: what is equipped there, or a plus.
class LoadoutButton : public Component {
public:
    Part<SceneObject> empty;
    Part<Image> image;
    Part<Text> txt_title;
    COMPONENT(LoadoutButton, Component, empty, image, txt_title)
};

// One choice in a slot's list.
class LoadoutChoiceRow : public Component {
public:
    Part<Image> frame, icon;
    Part<Text> txt_name, txt_effect;
    Part<UILevelStar> stars;
    Part<Image> levelBar;  // The fill of the bar that stands in for the stars.
    Part<Button> btn_use, btn_using;
    COMPONENT(LoadoutChoiceRow, Component, frame, icon, txt_name, txt_effect, stars, levelBar, btn_use, btn_using)
};

// One slot of the loadout: its button, and the list of choices that this component sits on.
class LoadoutSlot : public Component {
public:
    static constexpr int Nothing = -1;

    struct Choice {
        int id = Nothing;
        int level = 0, levelMax = 1;
        Sprite icon;
        std::string name, effect;
        Sprite frame;             // Optional.
        bool levelAsBar = false;  // The level fills a bar instead of a row of stars.
    };

    Ref<LoadoutButton> button;  // Set where the list is placed, beside its button.
    Part<LoadoutChoiceRow> rowTemplate;
    Part<Text> txt_title;
    Part<UILayoutDrag> list;

    // What a row's buttons do; Nothing is offered for taking the choice off. Set before the first Fill.
    Callback<int, Ref<Button>> onUse;

    void Fill(std::vector<Choice> newChoices, const std::string& title);
    void ShowEquipped(int id);
    // False when there is nothing to choose from.
    bool Open();
    void Close();

    // Null when there is none. Do not keep the pointer.
    const Choice* Find(int id) const;
    // The row of the index-th choice, empty when there is none.
    Ref<LoadoutChoiceRow> Row(int index) const { return rows.At(index); }
    // Takes the index-th choice, as its row's button does.
    void Use(int index);

    COMPONENT(LoadoutSlot, Component, button, rowTemplate, txt_title, list)

private:
    void BindRows();

    std::vector<Choice> choices;
    RowList<LoadoutChoiceRow> rows;  // One a choice.
    bool rowsBound = false;
};
