#include "ui/framework/dialogs/Panel_Delay.h"

#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"
#include "ui/framework/UIControl.h"

DEFINE_COMPONENT(Panel_Delay, Btn_PanelClose)
DEFINE_COMPONENT(PDelay_Ro)

namespace {

constexpr float ToastStillSeconds = 1;
constexpr float ToastFadeSeconds = 1;
constexpr float CurveSpan = 4;
constexpr float ToastRise = 50;
constexpr float FadingBackAlpha = 0.5f;
constexpr float RewardToastSeconds = 1.8f;

}  // namespace

Ref<Panel_Delay> Panel_Delay::Instance() {
    if (!Scene::FindCached<Panel_Delay>()) UIControl::Instance()->CreateChildPanel();
    return Scene::FindCached<Panel_Delay>();
}

void Panel_Delay::Init(Ref<SceneObject> tf_parent) {
    PanelLayout::Cover(object, tf_parent);
    Child("Result")->SetActive(true);
    obj_result = Child("Result/Obj");
    result_backColor = obj_result->Require<Image>()->color;
    result_txtColor = obj_result->Child<Text>("Text")->color;
    obj_result->SetActive(false);
    obj_result1 = Child("Result1");
    PanelOpen(false);
}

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

    if (list_result.empty()) list_result.push_back(Instantiate(obj_result, obj_result->Parent()));
    const Ref<SceneObject> toast = list_result.front();
    list_result.erase(list_result.begin());
    toast->SetActive(true);
    toast->Child<Text>("Text")->SetText(std::string{txt});
    PaintToast(*toast, 0, result_backColor.a, result_txtColor.a);
    list_resultUse.push_back({toast, Time::SinceStart()});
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
    showResult1 = true;
    result1Time = 0;
    obj_result1->SetActive(true);
    obj_result1->Require<Image>()->blocksInput = false;
    obj_result1->Child<Text>("Obj/Text")->SetText(std::string{txt});
}

void Panel_Delay::OnStep() {
    StepToasts();
    if (showResult1 && (result1Time += Time::DeltaTime) >= RewardToastSeconds) {
        obj_result1->SetActive(false);
        showResult1 = false;
    }
    StepTimeOut();
}

void Panel_Delay::PaintToast(SceneObject& toast, float rise, float backAlpha, float textAlpha) const {
    toast.SetAnchoredPosition({0, rise});
    toast.Require<Image>()->color = result_backColor.WithAlpha(backAlpha);
    toast.Child<Text>("Text")->color = result_txtColor.WithAlpha(textAlpha);
}

void Panel_Delay::StepToasts() {
    for (const Toast& toast : list_resultUse) {
        const float fading = Time::SinceStart() - toast.startTime - ToastStillSeconds;
        if (fading >= ToastFadeSeconds) {
            toast.object->SetActive(false);
            list_result.push_back(toast.object);
        } else if (fading >= 0) {
            const float gone = resultCurve.Evaluate(fading * CurveSpan);
            PaintToast(*toast.object, gone * ToastRise, (1 - gone) * FadingBackAlpha, 1 - gone);
        }
    }
    std::erase_if(list_resultUse, [](const Toast& toast) { return !toast.object->ActiveSelf(); });
}

void Panel_Delay::StepTimeOut() {
    if (!isOpen || !useTimeOut || (timeOutStart += Time::DeltaTime) < delayTime) return;
    useTimeOut = false;
    Log::Guarded("the time-out of a wait", [this] { OnTimeout(); });
    ShowDelayResult("");
}

void PDelay_Ro::OnStep() {
    if ((timeNow += Time::DeltaTime) < timeDelay) return;
    timeNow = 0;
    const int steps = std::max(angle_number, 1);
    object->SetLocalRotation(Euler(0, 0, 360 - 360.0f / static_cast<float>(steps) * static_cast<float>(angle_index)));
    angle_index = (angle_index + 1) % steps;
}
