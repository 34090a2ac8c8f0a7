/*
 * Helpers the lessons share: they switch the match's buttons through the HUD, fetch texts, report
 * events, record the finished tutorial and place one widget over another.
 */
#include "ui/match/tutorial/Lesson.h"

#include "data/text/DataLang.h"
#include "engine/widgets/Canvas.h"
#include "playerdata/Manager.h"
#include "services/Analytics_Zarn.h"
#include "ui/match/UILevel.h"

namespace Lesson {
namespace {

constexpr int FinishedProgress = 3;

void Switch(std::initializer_list<Control> controls, bool isActive) {
    for (const Control control : controls) UILevel::Instance()->uiInput->SetButtonState(control, isActive);
}

}  // namespace

void Lock(std::initializer_list<Control> controls) {
    Switch(controls, false);
}

void Unlock(std::initializer_list<Control> controls) {
    Switch(controls, true);
}

std::string Hint(int index) {
    return Lang(LangGroup::beginer, index);
}

void Report(const std::string& analyticsEvent) {
    Analytics_Zarn::Instance().Analytics_LoginEvent(analyticsEvent);
}

void MarkFinished() {
    PlayerData::Manager::Instance()->UpdateTutorialProgress(FinishedProgress);
}

Vec2 PositionOver(Ref<SceneObject> widget, Ref<SceneObject> target) {
    const Vec2 here{widget->LocalPosition()};
    const auto there = Widgets::ScreenToLocal(widget->Parent(), Widgets::ScreenRect(target).Center());
    // Both points are in the parent's space, so their difference is the shift that the anchored
    // position needs. When the screen point has no local counterpart the difference is zero, and
    // the widget stays where it is.
    return widget->AnchoredPosition() + there.value_or(here) - here;
}

}  // namespace Lesson
