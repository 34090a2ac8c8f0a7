#include "ui/rooms/match/LoadoutSlot.h"

#include "engine/core/Containers.h"
#include "engine/scene/Prefab.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Pointer.h"
#include "engine/widgets/Text.h"
#include "ui/framework/widgets/UILayoutDrag.h"
#include "ui/framework/widgets/UILevelStar.h"

DEFINE_COMPONENT(LoadoutSlot)

namespace {

void ShowChoice(SceneObject& row, const LoadoutSlot::Choice& choice) {
    if (choice.frame) row.Child<Image>("Back/Icon")->sprite = choice.frame;
    row.Child<Image>("Back/Icon/Image")->sprite = choice.icon;
    row.Child<Text>("Back/Name")->SetText(choice.name);
    row.Child<Text>("Back/Power/Text")->SetText(choice.effect);
    row.Child<UILevelStar>("Back/Level/LevelStar")
        ->SetLevelStar(choice.level, choice.levelMax, UILevelStar::StarAlign::left);
}

}  // namespace

void LoadoutSlot::Fill(std::vector<Choice> newChoices, const std::string& title) {
    std::ranges::for_each(std::exchange(rows, {}), DestroyNow);
    choices = std::move(newChoices);
    for (const Choice& choice : choices) {
        rows.push_back(Instantiate(rowTemplate, rowTemplate->Parent()));
        rows.back()->name = rowTemplate->name + std::to_string(choice.id);
        rows.back()->SetActive(true);
        ShowChoice(*rows.back(), choice);
    }
    Child<Text>("Show/Title")->SetText(title);
    Child<UILayoutDrag>("Show/List")->Init(Count(rows), -1, rowTemplate->SizeDelta().y);
}

void LoadoutSlot::ShowEquipped(int id) {
    for (int i = 0; i < Count(rows); ++i) {
        rows[i]->Child("Btn_Use")->SetActive(choices[i].id != id);
        rows[i]->Child("Btn_Using")->SetActive(choices[i].id == id);
    }
    const Choice* equipped = Find(id);
    button->Child("Empty")->SetActive(!equipped);
    button->Child("Image")->SetActive(equipped);
    if (equipped) button->Child<Image>("Image")->sprite = equipped->icon;
}

bool LoadoutSlot::Open() {
    object->SetActive(!choices.empty());
    return !choices.empty();
}

void LoadoutSlot::Close() {
    object->SetActive(false);
}

const LoadoutSlot::Choice* LoadoutSlot::Find(int id) const {
    const auto found = std::ranges::find(choices, id, &Choice::id);
    return found == choices.end() ? nullptr : &*found;
}

const LoadoutSlot::Choice* LoadoutSlot::Pressed() const {
    const Ref<SceneObject> pressed = Widgets::Selected();
    const int index = pressed ? IndexOf(rows, pressed->Parent()) : -1;
    return index < 0 ? nullptr : &choices[index];
}
