/*
 * Runs the waiting overlay and the toasts, which share one object but keep separate state.
 * PanelShow arms a wait, and closing by any path disarms it; the result methods end the wait first
 * and then show their text. Toasts move between an idle list and a list in use, so their objects
 * are reused. OnStep advances the toasts, then the reward toast, then the time-out, whose handler
 * may therefore start a new wait or toast at the end of the frame.
 */
#include "ui/framework/dialogs/Panel_Delay.h"

#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"
#include "engine/scene/Prefab.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Pointer.h"
#include "engine/widgets/Text.h"
#include "ui/framework/UIControl.h"

DEFINE_COMPONENT(Panel_Delay, Btn_PanelClose)
DEFINE_COMPONENT(PDelay_Ro)
DEFINE_COMPONENT(UIToast)

namespace {

// A toast stands still for this long and then fades, so with both at 1 it is gone after 2 seconds.
constexpr float ToastStillSeconds = 1;
constexpr float ToastFadeSeconds = 1;
constexpr float CurveSpan = 4;
constexpr float ToastRise = 50;
constexpr float FadingBackAlpha = 0.5f;
constexpr float RewardToastSeconds = 1.8f;
// The room that a toast takes below the point it hangs from, and how far below a window's header it hangs.
constexpr float ToastHalfWidth = 520, ToastHeight = 80, TitleGap = 12;

}  // namespace

Ref<Panel_Delay> Panel_Delay::Instance() {
    // CreateChildPanel is relied on to make the overlay, which the second lookup then finds.
    if (!Scene::FindCached<Panel_Delay>()) UIControl::Instance()->CreateChildPanel();
    return Scene::FindCached<Panel_Delay>();
}

void Panel_Delay::Init(Ref<SceneObject> tf_parent) {
    PanelLayout::Cover(object, tf_parent);
    results->SetActive(true);
    // Read once from the template, as the colours that PaintToast varies only in alpha. The
    // template itself stays inactive, so ShowToast has to activate what it takes.
    result_backColor = toastTemplate->object->Require<Image>()->color;
    result_txtColor = toastTemplate->text->color;
    toastTemplate->object->SetActive(false);
    PanelOpen(false);
}

// A wait begun during another replaces it: the count returns to zero and the earlier handler is
// dropped without being called.
void Panel_Delay::PanelShow(bool useTime, float delay, Callback<> delayTimeout) {
    delayTime = delay;
    timeOutStart = 0;
    useTimeOut = useTime;
    OnTimeout = std::move(delayTimeout);
    PanelOpen(true);
}

void Panel_Delay::PanelOpen(bool open) {
    isOpen = open;
    if (open) return PanelLayout::Raise(object, Show(), Back());
    Show()->SetActive(false);
    Back()->SetActive(false);
    useTimeOut = false;
    OnTimeout = {};
}

void Panel_Delay::Btn_PanelClose() {
    PanelOpen(false);
}

void Panel_Delay::EndWait() {
    Log::Info("{} closes", object->name);
    object->SetAsLastSibling();
    PanelOpen(false);
}

void Panel_Delay::ShowDelayResult(std::string_view txt) {
    EndWait();
    ShowToast(txt);
}

void Panel_Delay::ShowToast(std::string_view txt) {
    if (txt.empty()) return;
    object->SetAsLastSibling();  // Over whatever screen came since.

    // A copy is made only when no toast is idle, so there are as many objects as were ever shown
    // at once.
    if (list_result.empty()) {
        const Ref<SceneObject> copy = Instantiate(toastTemplate->object, toastTemplate->object->Parent());
        list_result.push_back(copy->Require<UIToast>());
    }
    const Ref<UIToast> toast = list_result.front();
    list_result.erase(list_result.begin());
    toast->object->SetActive(true);
    toast->text->SetText(std::string{txt});
    // The drop is measured once here and kept for the toast's whole life, even if windows open or
    // close meanwhile.
    list_resultUse.push_back({toast, Time::SinceStart(), DropBelowWindowTitles(*toast)});
    // Painted at once, because StepToasts leaves a toast untouched until its fade begins and a
    // reused one still has its faded colours.
    PaintToast(list_resultUse.back(), 0, result_backColor.a, result_txtColor.a);
}

// A window's header lies where toasts hang: over an open window the toast hangs below its title instead, and below
// the row of tabs under the title, where the window has one.
float Panel_Delay::DropBelowWindowTitles(const UIToast& toast) const {
    toast.object->SetAnchoredPosition({0, 0});
    const Rect own = Widgets::ScreenRect(object);
    if (own.size.y <= 0 || object->Size().y <= 0) return 0;
    // Screen pixels for one unit of the overlay: 1080 pixels over 720 units give 1.5, so a toast
    // 80 units high takes 120 pixels.
    const float pixelsPerUnit = own.size.y / object->Size().y;
    const Vec2 top = Widgets::ScreenRect(results).Center();
    const Vec2 half{ToastHalfWidth * pixelsPerUnit, 0};
    std::vector<Rect> heads;
    for (const Ref<Image> header : Scene::FindAll<Image>()) {
        if (header->object->name != "Header" || !Widgets::IsVisible(header->object)) continue;
        heads.push_back(Widgets::ScreenRect(header->object));
        const Ref<SceneObject> window = header->object->Parent();
        const Ref<SceneObject> tabs = window ? window->Find("Tabs") : nullptr;
        if (tabs && Widgets::IsVisible(tabs)) heads.push_back(Widgets::ScreenRect(tabs));
    }
    // Each step down may bring the toast onto the next of them, so it goes on until it is clear of all.
    float drop = 0;
    // A pass that moves the toast puts it below at least one head for good, so this many passes
    // suffice. At one pixel per unit with the top at 1000, the band spans 920 to 1000. A header
    // from 940 to 1000 makes the drop 1000 - 940 + 12 = 72. The band then spans 848 to 928 and
    // meets tabs from 880 to 915, which makes the drop 132.
    for (size_t round = 0; round <= heads.size(); ++round) {
        const Rect band{top - half - Vec2{0, drop + ToastHeight * pixelsPerUnit},
                        half * 2.0f + Vec2{0, ToastHeight * pixelsPerUnit}};
        float lower = drop;
        for (const Rect& head : heads) {
            if (head.Overlaps(band)) lower = std::max(lower, top.y - head.min.y + TitleGap * pixelsPerUnit);
        }
        if (lower == drop) break;
        drop = lower;
    }
    return drop / pixelsPerUnit;
}

void Panel_Delay::ShowDelayLocaliza(std::string_view localiza) {
    ShowDelayResult(TextLocaliza::GetLocalizaText(localiza));
}

void Panel_Delay::ShowDelayLocaliza(std::string_view localiza, const std::vector<std::string>& args) {
    const std::vector<FormatArgument> arguments{args.begin(), args.end()};
    ShowDelayResult(Detail::Format(TextLocaliza::GetLocalizaText(localiza), arguments));
}

void Panel_Delay::ShowDelayResult1(std::string_view txt) {
    EndWait();
    if (txt.empty()) return;
    // There is no queue: a second reward replaces the text and starts the time again.
    showResult1 = true;
    result1Time = 0;
    obj_result1->SetActive(true);
    // Lets touches through to the screen beneath while the reward is shown.
    obj_result1->Require<Image>()->blocksInput = false;
    txt_result1->SetText(std::string{txt});
}

void Panel_Delay::OnStep() {
    StepToasts();
    if (showResult1 && (result1Time += Time::DeltaTime) >= RewardToastSeconds) {
        obj_result1->SetActive(false);
        showResult1 = false;
    }
    StepTimeOut();
}

void Panel_Delay::PaintToast(const Toast& shown, float rise, float backAlpha, float textAlpha) const {
    UIToast& toast = *shown.toast;
    toast.object->SetAnchoredPosition({0, rise - shown.drop});
    toast.object->Require<Image>()->color = result_backColor.WithAlpha(backAlpha);
    toast.text->color = result_txtColor.WithAlpha(textAlpha);
}

void Panel_Delay::StepToasts() {
    for (const Toast& toast : list_resultUse) {
        // Negative during the still second, when neither branch below applies.
        const float fading = Time::SinceStart() - toast.startTime - ToastStillSeconds;
        if (fading >= ToastFadeSeconds) {
            toast.toast->object->SetActive(false);
            list_result.push_back(toast.toast);
        } else if (fading >= 0) {
            // Half a second into the fade reads the curve at 2. If it gives 0.5 there, the toast
            // has risen 25 units, with its back at alpha 0.25 and its words at 0.5.
            const float gone = resultCurve.Evaluate(fading * CurveSpan);
            PaintToast(toast, gone * ToastRise, (1 - gone) * FadingBackAlpha, 1 - gone);
        }
    }
    // Finished toasts were deactivated above and are removed only now, since erasing inside the
    // loop would upset the iteration.
    std::erase_if(list_resultUse, [](const Toast& toast) { return !toast.toast->object->ActiveSelf(); });
}

void Panel_Delay::StepTimeOut() {
    // The time is added only when the first two tests pass, so it counts only during an open wait
    // that has a time-out.
    if (!isOpen || !useTimeOut || (timeOutStart += Time::DeltaTime) < delayTime) return;
    // The wait is over before its handler runs, which may begin the next one.
    const Callback<> timedOut = std::move(OnTimeout);
    // Closing clears OnTimeout, which is why the handler was moved out beforehand.
    ShowDelayResult("");
    Log::Guarded("the time-out of a wait", [&timedOut] { timedOut(); });
}

void PDelay_Ro::OnStep() {
    if ((timeNow += Time::DeltaTime) < timeDelay) return;
    timeNow = 0;
    // At least one step, which keeps the division and the remainder below from using zero.
    const int steps = std::max(angle_number, 1);
    // With 12 steps, index 1 gives 330 degrees, which is 30 clockwise, and index 0 gives 360, the
    // upright position.
    object->SetLocalRotation(Euler(0, 0, 360 - 360.0f / static_cast<float>(steps) * static_cast<float>(angle_index)));
    angle_index = (angle_index + 1) % steps;
}
