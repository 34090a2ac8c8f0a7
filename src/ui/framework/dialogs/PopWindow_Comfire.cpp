/*
 * Presents one reusable window that asks a question and hands the answer to a callback. OnCreate
 * registers the window and hides it; BeginPresent stores the question, sets up clock and buttons,
 * and moves the window under the presenter's object. The buttons, the back key and the clock all
 * answer through Btn_Comfire.
 */
#include "ui/framework/dialogs/PopWindow_Comfire.h"

#include "engine/core/Strings.h"
#include "engine/scene/Prefab.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"

DEFINE_COMPONENT(PopWindow_Comfire, Btn_Comfire)

namespace {

constexpr int AbovePanels = 100;  // Added to the sorting order of the canvas it is presented on.
constexpr float SubmitBesideCancel = 200;
constexpr Vec3 PlaceOnRoot{0, 0, -2};

Ref<PopWindow_Comfire> window;

}  // namespace

Ref<PopWindow_Comfire> PopWindow_Comfire::GetWindow() {
    // The result is not needed, because OnCreate stores the new instance in `window`.
    if (!window) Instantiate(Prefab{"Prefabs/UI/PopWindow_Comfire"});
    return window;
}

bool PopWindow_Comfire::IsAsking() {
    return window && window->object->ActiveInHierarchy();
}

bool PopWindow_Comfire::AnswerBackKey() {
    if (!window || !window->object->ActiveInHierarchy()) return false;
    // A question that cannot be refused stays open, yet the key still counts as handled.
    if ((window->question.windowsFlag & WindowFlag::NoCancel) == 0) window->Btn_Comfire(false);
    return true;
}

void PopWindow_Comfire::OnCreate() {
    window = this;
    object->SetActive(false);
}

void PopWindow_Comfire::BeginPresent(PopWindowSet content, Ref<SceneObject> parent) {
    question = std::move(content);
    startSeconds = Clock::Seconds();
    answerClockGO->SetActive(question.isAutoAnswer);
    if (question.isAutoAnswer) ShowClock(0);
    contentText->SetText(question.content);
    Place(parent);

    const bool canCancel = (question.windowsFlag & WindowFlag::NoCancel) == 0;
    cancelBtn->SetActive(canCancel);
    // Without a cancel button the submit button moves to x = 0; its height is kept.
    sumbitBtn->SetAnchoredPosition({canCancel ? SubmitBesideCancel : 0, sumbitBtn->AnchoredPosition().y});
}

void PopWindow_Comfire::BeginPresent(std::string content, Callback<bool> sumbitCB, Ref<SceneObject> parent) {
    BeginPresent(PopWindowSet{std::move(content), std::move(sumbitCB)}, parent);
}

void PopWindow_Comfire::Btn_Comfire(bool value) {
    // Hidden first, so IsAsking is already false when the callback starts.
    object->SetActive(false);
    question.sumbitCB(value);
}

void PopWindow_Comfire::OnStep() {
    CoverScreen();
    if (question.isAutoAnswer) {
        const double elapsed = Clock::Seconds() - startSeconds;
        // Held at the duration, so that the last frame does not show a time below zero.
        ShowClock(std::min<double>(elapsed, question.nDuration));
        if (elapsed > question.nDuration) Btn_Comfire(question.defAnswer);
    }
    OnTick();
}

void PopWindow_Comfire::Place(Ref<SceneObject> parent) {
    object->SetParent(parent, false);
    const auto canvas = Widgets::RootCanvas(parent);
    // On a canvas with order 5 the window sorts at 105.
    Require<Canvas>()->sortingOrder = (canvas ? canvas->sortingOrder : 0) + AbovePanels;
    CoverScreen();
    object->SetActive(true);
    object->SetAsLastSibling();
}

// Every frame, since the window may be resized and the parent may scroll or still be popping open.
void PopWindow_Comfire::CoverScreen() {
    const auto canvas = Widgets::RootCanvas(object->Parent());
    if (!canvas) return;
    const SceneObject& root = *canvas->object;
    const float parentScale = object->Parent()->WorldScale().x;
    // Cancels the parent's scale: under a parent at 0.5 on a root at 1, the local scale becomes 2.
    // A parent still at zero would divide by zero, so the former scale stays until it grows.
    if (parentScale != 0) object->SetLocalScale(root.WorldScale().x / parentScale);
    object->SetSize(root.Size());
    object->SetRotation(root.Rotation());
    object->SetPosition(root.TransformPoint(PlaceOnRoot));
}

void PopWindow_Comfire::ShowClock(double elapsed) {
    // After 6 of 30 seconds the fill is 0.2 and the text 24. A duration of zero shows a full
    // clock.
    clockImg->fillAmount = question.nDuration > 0 ? static_cast<float>(elapsed) / question.nDuration : 1;
    clockText->SetText(ToText(question.nDuration - elapsed, "00"));
}
