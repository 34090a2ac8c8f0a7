/*
 * Shows, fills and hides what the tutorial lays over the HUD. Each BingClick adds a listener, and
 * RemoveAction clears them all; hiding a widget does neither.
 */
#include "ui/match/tutorial/TutorialUI.h"

#include "engine/widgets/Controls.h"
#include "engine/widgets/Text.h"
#include "ui/match/controls/SkillButton.h"
#include "ui/match/tutorial/FootContrl.h"
#include "ui/match/tutorial/Lesson.h"

namespace {

// The step of each text, from text 0 on.
constexpr std::array DescribedSteps{0, 43, 4, 7, 9, 45, 13, 19, 22, 44, 26, 29, 31, 35, 37, 39};

}  // namespace

DEFINE_COMPONENT(TutorialUI)

void UI_MoveRemind::BingClick(Callback<> action) const {
    click->click.Add(std::move(action));
}

void UI_MoveRemind::RemoveAction() const {
    click->click.Clear();
}

std::string UI_DescriptRemind::GetDes(int stepId) {
    // The place in the array is the text's index, so reordering it would shift the texts. Step 4
    // stands third and gets text 2; step 5 is not listed and gets an empty string.
    const int index = IndexOf(DescribedSteps, stepId);
    return index < 0 ? "" : Lesson::Hint(index);
}

void UI_DescriptRemind::SetDescript(int stepId) const {
    descript->SetText(GetDes(stepId));
}

void UI_DescriptRemind::BingClick(Callback<> action) const {
    click->onClick.Add(std::move(action));
}

void UI_DescriptRemind::RemoveAction() const {
    click->onClick.Clear();
}

void TutorialUI::ShowGoal(int textIndex) const {
    // The box is switched rather than the text, so both vanish together.
    goal->object->Parent()->SetActive(textIndex != NoGoal);
    if (textIndex != NoGoal) goal->SetText(Lesson::Hint(textIndex));
}

void TutorialUI::HideAll() const {
    UI_Remind.Hide();
    MoveRemind.Hide();
    MapRemind.Hide();
    Word_Remind.Hide();
    UI_DescriptRemind.Hide();
    foot->isNav = false;
    ShowGoal(NoGoal);
}
