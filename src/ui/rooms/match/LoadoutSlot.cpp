/*
 * Builds the list of choices for one loadout slot and keeps it in step with the slot's button.
 * Fill stores the choices and makes one row for each, and ShowEquipped then marks the row in use
 * and puts its icon on the button. Pressing a row only calls onUse with an id; the owner decides
 * what happens and calls ShowEquipped once the choice holds.
 */
#include "ui/rooms/match/LoadoutSlot.h"

#include <algorithm>

#include "engine/core/Containers.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Text.h"
#include "ui/framework/widgets/UILayoutDrag.h"
#include "ui/framework/widgets/UILevelStar.h"

DEFINE_COMPONENT(LoadoutButton)
DEFINE_COMPONENT(LoadoutChoiceRow)
DEFINE_COMPONENT(LoadoutSlot)

namespace {

void ShowChoice(LoadoutChoiceRow& row, const LoadoutSlot::Choice& choice) {
    // Without a frame of its own, a choice leaves the row's sprite as it is.
    if (choice.frame) row.frame->sprite = choice.frame;
    row.icon->sprite = choice.icon;
    row.txt_name->SetText(choice.name);
    row.txt_effect->SetText(choice.effect);
    row.stars->object->SetActive(!choice.levelAsBar);
    // levelBar is only the fill, so its parent is switched to show or hide the bar as a whole.
    row.levelBar->object->Parent()->SetActive(choice.levelAsBar);
    if (choice.levelAsBar) {
        // Level 1 of 4 fills 0.25. A maximum of 0 gives an empty bar instead of a division by
        // zero.
        row.levelBar->fillAmount =
            choice.levelMax > 0 ? std::clamp(static_cast<float>(choice.level) / choice.levelMax, 0.0f, 1.0f) : 0;
    } else {
        row.stars->SetLevelStar(choice.level, choice.levelMax, UILevelStar::StarAlign::left);
    }
}

}  // namespace

// The list stays hidden until it opens, long after its first fill.
void LoadoutSlot::BindRows() {
    // The exchange returns the old value, so only the first call binds the buttons.
    if (std::exchange(rowsBound, true)) return;
    rows.Bind(&LoadoutChoiceRow::btn_use, {this, [this](LoadoutChoiceRow& row, int index) {
                                               // The index is looked up in the choices of the
                                               // moment of the press, so one binding serves every
                                               // later Fill.
                                               if (HasIndex(choices, index)) onUse(choices[index].id, row.btn_use);
                                           }});
    rows.Bind(&LoadoutChoiceRow::btn_using, {this, [this](LoadoutChoiceRow& row, int index) {
                                                 if (HasIndex(choices, index)) onUse(Nothing, row.btn_using);
                                             }});
}

void LoadoutSlot::Use(int index) {
    if (const Ref<LoadoutChoiceRow> row = rows.At(index); row && HasIndex(choices, index)) {
        onUse(choices[index].id, row->btn_use);
    }
}

void LoadoutSlot::Fill(std::vector<Choice> newChoices, const std::string& title) {
    BindRows();
    // Must come before the rows are filled, because the fill reads the member.
    choices = std::move(newChoices);
    const std::string rowName = rowTemplate->object->name;
    rows.Fill(rowTemplate, Count(choices), [&](LoadoutChoiceRow& row, int index) {
        row.object->name = rowName + std::to_string(choices[index].id);  // For scripts to find.
        ShowChoice(row, choices[index]);
    });
    txt_title->SetText(title);
    list->Init(Count(choices), -1, rowTemplate->object->SizeDelta().y);
}

void LoadoutSlot::ShowEquipped(int id) {
    // Rows and choices share their index, since Fill makes exactly one row a choice.
    for (int i = 0; i < rows.Count(); ++i) {
        rows.At(i)->btn_use->object->SetActive(choices[i].id != id);
        rows.At(i)->btn_using->object->SetActive(choices[i].id == id);
    }
    // An id that is not in the list, Nothing among them, shows the plus.
    const Choice* equipped = Find(id);
    button->empty->SetActive(!equipped);
    button->image->object->SetActive(equipped);
    if (equipped) button->image->sprite = equipped->icon;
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
    // Points into the vector, so the next Fill leaves it dangling.
    return found == choices.end() ? nullptr : &*found;
}
