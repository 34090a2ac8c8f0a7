#include "drive/Monkey.h"

#include <array>

#include "engine/platform/Device.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Pointer.h"

namespace {

constexpr int Finger = 0;
constexpr int TapSteps = 3;
constexpr int LongestHoldSteps = 45;
constexpr int LongestRestSteps = 15;
constexpr int ScreensPerStare = 4;
constexpr int GlancesPerStare = 20;
constexpr int GlanceSteps = 30;
constexpr int MostErasures = 20;

enum class Deed { TapControl, TapAnywhere, Drag, HoldKey, GoBack, Type };

// Drawn from evenly, so a deed is as likely as it is frequent here.
constexpr std::array Deeds{Deed::TapControl, Deed::TapControl, Deed::TapControl,  Deed::TapControl,
                           Deed::TapControl, Deed::TapControl, Deed::TapAnywhere, Deed::Drag,
                           Deed::HoldKey,    Deed::HoldKey,    Deed::GoBack,      Deed::Type};
constexpr std::array Texts{"hen", "42", " ", "小鸡", "<b>{0}", "a=b,c|d", "🐔"};
constexpr int KeyCount = boost::mp11::mp_size<boost::describe::describe_enumerators<Key>>::value;

// Only those that a touch would reach: under a dialog, most of the visible ones are covered.
std::vector<Vec2> ControlCenters() {
    std::vector<Vec2> centers;
    for (const Ref<SceneObject> widget : Widgets::AllVisible()) {
        if (!widget->Get<PointerHandler>()) continue;
        const Vec2 center = Widgets::ScreenRect(widget).Center();
        if (Widgets::PressTarget(center) == widget) centers.push_back(center);
    }
    return centers;
}

}  // namespace

void Monkey::Act() {
    if (stepsLeft > 0) {
        --stepsLeft;
        if (finger && fingerVelocity != Vec2{0}) Input::Feed::PointerMove(Finger, *finger += fingerVelocity);
    } else if (finger || key) {
        LetGo();
        stepsLeft = random.Next(LongestRestSteps);
    } else {
        Begin();
    }
}

void Monkey::LetGo() {
    if (finger) Input::Feed::PointerUp(Finger, *finger);
    if (key) Input::Feed::KeyUp(*key);
    finger.reset();
    key.reset();
    fingerVelocity = Vec2{0};
}

void Monkey::Begin() {
    // Now and then it stares at a new screen until that changes, or it would cancel every wait before its end.
    const size_t controlsBefore = std::exchange(controls, ControlCenters()).size();
    if (controls.size() != controlsBefore) glancesLeft = random.Next(ScreensPerStare) == 0 ? GlancesPerStare : 0;
    if (glancesLeft > 0) {
        --glancesLeft;
        stepsLeft = GlanceSteps;
        return;
    }

    stepsLeft = TapSteps;
    switch (Deeds.at(random.Next(Count(Deeds)))) {
        case Deed::TapControl: finger = AnyControl(); break;
        case Deed::TapAnywhere: finger = AnyPoint(); break;
        case Deed::Drag:
            finger = AnyControl();
            stepsLeft = random.Next(TapSteps, LongestHoldSteps);
            fingerVelocity = (AnyPoint() - *finger) / static_cast<float>(stepsLeft);
            break;
        case Deed::HoldKey:
            key = static_cast<Key>(random.Next(KeyCount));
            stepsLeft = random.Next(TapSteps, LongestHoldSteps);
            break;
        case Deed::GoBack: key = Key::Escape; break;
        case Deed::Type: Type(); break;
    }
    if (finger) Input::Feed::PointerDown(Finger, *finger);
    if (key) Input::Feed::KeyDown(*key);
}

// It erases first, or a field would fill with nonsense for good, and a dialog that wants sense would never let it go.
void Monkey::Type() {
    for (int left = random.Next(MostErasures); left > 0; --left) Input::Feed::KeyDown(Key::Backspace);
    Input::Feed::KeyUp(Key::Backspace);
    Input::Feed::Text(Texts.at(random.Next(Count(Texts))));
}

Vec2 Monkey::AnyPoint() {
    const int x = random.Next(Screen::Width());
    return {x, random.Next(Screen::Height())};
}

Vec2 Monkey::AnyControl() {
    return controls.empty() ? AnyPoint() : controls.at(random.Next(Count(controls)));
}
