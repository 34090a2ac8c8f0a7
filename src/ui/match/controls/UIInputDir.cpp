/*
 * Turns a finger's position into a direction for the HUD. A pointer event is converted to an
 * offset from the base, and Apply moves the knob, lights the glow and writes inputDir. The
 * movement stick adds a mode and follows one finger at a time, ending in Release, which applies a
 * zero offset.
 */
#include "ui/match/controls/UIInputDir.h"

#include "engine/widgets/Canvas.h"
#include "match/MatchHud.h"
#include "ui/match/HudParts.h"

DEFINE_COMPONENT(UIInputDir1)
DEFINE_COMPONENT(UIInputDir)

namespace {
constexpr Vec2 FixedPlace{80, 80};
constexpr Vec2 FreePlace{-50, 50}, FreeArea{800, 650};
constexpr float FixedBaseAlpha = 0.05f;
constexpr float DeadZone = 0.5f;
}  // namespace

void UIInputDir1::Bind(Ref<SceneObject> base) {
    ui = object->GetInParents<MatchHud>();
    rect_back = base;
    glow->color.a = 0;
}

void UIInputDir1::OnDrag(const PointerEvent& event) {
    if (const auto offset = Widgets::ScreenToLocal(rect_back, event.position)) Apply(*offset);
}

void UIInputDir1::Apply(Vec2 offset) {
    const float radius = rect_back->Size().x * KnobTravel;
    // Only the knob is clamped. A base 200 wide gives a radius of 56, so an offset of 100 draws
    // the knob at 56 but is passed on as 100. The glow is full from 28 onwards.
    const Vec2 pushed = ClampLength(offset, radius);
    knob->SetAnchoredPosition(pushed);
    glow->color.a = Clamp01(Hud::Ratio(Length(pushed), radius) * 2);
    if (pushed != Vec2{}) glow->object->Parent()->SetLocalRotation(Hud::Heading(pushed));
    // A key presses the very centre, and rounding must not turn that into a step in some direction.
    if (isActive) ui->inputDir = Length(offset) > DeadZone ? offset : Vec2{};
}

void UIInputDir::Init() {
    // SetMode may come before OnCreate, so both call this and the first one does the work.
    if (rect_back) return;
    Bind(base);
    rect_back->SetActive(false);
}

void UIInputDir::SetMode(Mode newMode) {
    Init();
    mode = newMode;
    const bool isFixed = mode == Mode::fix;
    object->SetAnchoredPosition(isFixed ? FixedPlace : FreePlace);
    object->SetSize(isFixed ? rect_back->Size() : FreeArea);
    rect_back->SetAnchoredPosition({0, 0});
    rect_back->SetActive(isFixed);
    rect_back->Require<Image>()->color = Hud::White.WithAlpha(isFixed ? FixedBaseAlpha : 0);
}

void UIInputDir::SetIsActive(bool active) {
    // Must precede the change of isActive, or Apply would skip the zero and leave the last
    // direction in inputDir.
    if (!active) Release();
    isActive = active;  // A locked stick writes nothing, so that a lesson can steer in its place.
}

void UIInputDir::OnPointerDown(const PointerEvent& event) {
    const auto point = Widgets::ScreenToLocal(object, event.position);
    if (finger || !point) return;
    finger = event.pointer;
    rect_back->SetActive(true);
    if (mode == Mode::fix) return OnDrag(event);
    // Centres the base under the finger, so the stick starts at rest and needs no OnDrag here.
    rect_back->SetAnchoredPosition(*point - object->Size() * 0.5f);
}

void UIInputDir::OnDrag(const PointerEvent& event) {
    if (finger == event.pointer) UIInputDir1::OnDrag(event);
}

void UIInputDir::OnPointerUp(const PointerEvent& event) {
    if (finger != event.pointer) return;
    finger.reset();
    Release();
}

void UIInputDir::Release() {
    Apply({});
    if (mode == Mode::free) rect_back->SetActive(false);
}
