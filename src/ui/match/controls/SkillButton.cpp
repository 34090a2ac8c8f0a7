#include "ui/match/controls/SkillButton.h"

#include "engine/widgets/Canvas.h"
#include "match/MatchHud.h"
#include "ui/match/controls/UIInputDir.h"

DEFINE_COMPONENT(SkillButton)
DEFINE_COMPONENT(ButtonPress)
DEFINE_COMPONENT(ButtonDirX)
DEFINE_COMPONENT(ButtonDir)
DEFINE_COMPONENT(Butten_Down)
DEFINE_COMPONENT(UIDirShow)

namespace {
constexpr std::string_view ButtonUpDelay = "ButtonUpDelay";
constexpr float AimShadeAlpha = 0.1f;
}  // namespace

void SkillButton::SetPress(bool pressed) {
    isPress = pressed;
    buttonImage->sprite = !isActive ? noSprite : pressed ? pressSprite : upSprite;
}

void ButtonPress::SetActive(bool active) {
    isActive = active;
    if (!active) {
        // The lock is the release: one that was still due must not be reported a second time.
        CancelCalls(ButtonUpDelay);
        OnButtonUp();
    }
    SetPress(isActive && isPress);
}

void ButtonPress::OnPointerDown(const PointerEvent&) {
    if (!isActive) return;
    CancelCalls(ButtonUpDelay);
    SetPress(true);  // First, since the press may lock this very button.
    OnButtonDown();
}

// The release arrives even if the button is hidden by then, as a copied skill's is after its last use.
void ButtonPress::OnPointerUp(const PointerEvent&) {
    if (!isActive) return;
    const auto release = [this] {
        OnButtonUp();
        SetPress(false);
    };
    CallAfter(UpDelay, release, ButtonUpDelay);
}

void ButtonDir::OnCreate() {
    ui = object->GetInParents<MatchHud>();
    img_me = Require<Image>();
    img_me->color.a = 0;
    dirX->object->SetActive(false);
    SetActive(isActive);
}

void ButtonDir::SetActive(bool active) {
    isActive = active;
    if (!active) Release();
    SetPress(isPress);
}

void ButtonDir::OnPointerDown(const PointerEvent&) {
    if (!isActive) return;
    SetPress(true);
    dirX->object->SetActive(useDirX);
    img_me->color.a = AimShadeAlpha;
    OnButtonDown();
}

void ButtonDir::OnDrag(const PointerEvent& event) {
    if (!isPress) return;
    img_me->color.a = dirX->isIn ? 0 : AimShadeAlpha;
    if (const auto offset = Widgets::ScreenToLocal(object, event.position)) Aim(*offset);
}

void ButtonDir::Release() {
    if (!isPress) return;
    SetPress(false);
    (isActive && !dirX->isIn ? OnButtonUp : OnButtonUpNo)();
    img_me->color.a = 0;
    dirX->isIn = false;
    dirX->object->SetActive(false);
    Aim({});
}

void ButtonDir::Aim(Vec2 offset) {
    knob->SetAnchoredPosition(ClampLength(offset, object->Size().x * UIInputDir1::KnobTravel));
    ui->rightDir = isActive ? offset : Vec2{};
}
