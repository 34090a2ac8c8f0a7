#include "ui/match/controls/SkillTip.h"

#include "engine/core/Strings.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Text.h"

DEFINE_COMPONENT(TipBox)
DEFINE_COMPONENT(SkillTip)

namespace {

constexpr float Gap = 12;  // Between the control and its tip, and the tip and the screen's edge.

// Pointers that keys make up count from here; fingers stay below.
constexpr int FirstKeyPointer = 1 << 20;

bool IsFinger(int pointer) {
    return pointer >= 0 && pointer < FirstKeyPointer;
}

}  // namespace

std::string SkillTip::Line(std::string_view name, std::string_view description) {
    return Format("<b><color=#FFE27AFF>{0}</color></b>  {1}", Text::Escape(name), Text::Escape(description));
}

bool SkillTip::IsShown() const {
    return isShown && tip && tip->object->ActiveSelf();
}

void SkillTip::OnPointerEnter(const PointerEvent& event) {
    if (event.pointer != Input::MousePointer || waited) return;
    waited = 0;
    delay = hoverDelay;
}

void SkillTip::OnPointerExit(const PointerEvent& event) {
    if (event.pointer == Input::MousePointer) Hide();
}

void SkillTip::OnPointerDown(const PointerEvent& event) {
    Hide();  // A click uses the control; the mouse must rest again for the tip.
    if (!IsFinger(event.pointer)) return;
    waited = 0;
    delay = holdDelay;
}

void SkillTip::OnPointerUp(const PointerEvent& event) {
    if (IsFinger(event.pointer)) Hide();
}

void SkillTip::OnStep() {
    if (!waited || isShown) return;
    if ((*waited += Time::DeltaTime) >= delay) Show();
}

void SkillTip::Show() {
    if (!tip || text.empty()) return;
    isShown = true;
    tip->text->SetText(text);
    tip->object->SetActive(true);
    Widgets::RebuildLayout(tip->object);

    // Above the control, inside the screen; where there is no room above, below it.
    const Rect control = Widgets::ScreenRect(object);
    const Rect own = Widgets::ScreenRect(tip->object);
    const Vec2 screen = Widgets::ScreenRect(tip->object->Parent()).size;
    const float halfWidth = own.size.x / 2;
    Vec2 place{Clamp(control.Center().x, halfWidth + Gap, screen.x - halfWidth - Gap), control.Max().y + Gap};
    if (place.y + own.size.y > screen.y - Gap) place.y = control.min.y - Gap - own.size.y;
    if (const auto local = Widgets::ScreenToLocal(tip->object->Parent(), place))
        tip->object->SetAnchoredPosition(*local);
}

void SkillTip::Hide() {
    waited.reset();
    if (!std::exchange(isShown, false) || !tip) return;
    tip->object->SetActive(false);
}
