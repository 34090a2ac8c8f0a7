#include "ui/lobby/profile/Panel_PlayerName.h"

#include "data/text/StringExtension.h"
#include "data/text/TextKeys.h"
#include "engine/storage/Prefs.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "services/Analytics_Zarn.h"
#include "services/ZarnZuvManager.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/home/UIHitFace.h"

DEFINE_SCREEN(Panel_PlayerName, Btn_SaveName, Btn_Ad)

using PlayerData::Manager;

namespace {

constexpr int LongestName = 12;
constexpr std::string_view UnchosenName = "Player";
constexpr float ErrorSeconds = 2;
constexpr float VideoTimeOut = 20;
constexpr const char* ErrorRoutine = "ErrorDelay";

}  // namespace

bool Panel_PlayerName::IsTooLong(std::string_view name) {
    return Utf16Length(name) > LongestName;
}

std::string Panel_PlayerName::Refusal(std::string_view name) {
    // Each refusal names its reason, so that the player knows what to change.
    if (IsTooLong(name)) return Tr(Txt::string_name_too_long);
    if (!StringExtension::isNameFormat(name)) {
        const bool blank =
            name.find_first_of(" \t") != std::string_view::npos || name.find("\u3000") != std::string_view::npos;
        return Tr(blank ? Txt::string_name_no_spaces : Txt::string_name_letters_only);
    }
    if (StringExtension::hasForbidWord(name)) return Tr(Txt::string_name_refused);
    return {};
}

bool Panel_PlayerName::CanRename() {
    return Prefs::GetInt(CHANCENAME) == 1 || ZarnZuvManager::Instance().isVideoReady();
}

void Panel_PlayerName::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    GetChanceNameState();
}

// Escape, or a press beside it, ends the typing. The first naming cannot be put off, so its field takes the keys again
// at the next step, unless a notice has come over it: the notice's keys are its own, and the field has them back once
// the notice has gone.
void Panel_PlayerName::OnStep() {
    if (!isFrist || !IsOpen() || InputField::Focused()) return;
    const auto& stack = UIControl::Instance()->Stack();
    if (!stack.empty() && stack.back().screen && stack.back().screen->object == object) nameInput->Focus();
}

void Panel_PlayerName::GetChanceNameState() {
    canChanceName = Prefs::GetInt(CHANCENAME) == 1;
}

void Panel_PlayerName::SetChanceNameState(bool canChance) {
    canChanceName = canChance;
    Prefs::SetInt(CHANCENAME, canChance);
}

void Panel_PlayerName::PanelShow(bool frist) {
    isFrist = frist;
    if (frist) canChanceName = true;
    PanelOpen(true, true);
}

void Panel_PlayerName::OnOpen() {
    btn_back->interactable = !isFrist;
    btn_close->object->SetActive(!isFrist);
    btn_ok->object->SetActive(canChanceName);
    // A second name costs a video: without one to show, there is no button that promises it.
    btn_ad->object->SetActive(!canChanceName && ZarnZuvManager::Instance().isVideoReady());
    btn_ok->interactable = btn_ad->interactable = true;
    if (isFrist) nameInput->Focus();
}

void Panel_PlayerName::OnClose() {
    isFrist = false;
}

void Panel_PlayerName::Control_ExitShow() {
    if (!isFrist) Btn_PanelClose();
}

void Panel_PlayerName::Btn_SaveName() {
    // Enter in the input field comes here too, whatever state the button is in.
    if (!canChanceName || !btn_ok->interactable) return;
    ButtonSound();
    const std::string name{Trim(nameInput->GetText())};
    if (name.empty() || name == UnchosenName) return ShowError(Tr(Txt::selection_33));
    if (std::string refusal = Refusal(name); !refusal.empty()) return ShowError(std::move(refusal));
    Manager::Instance()->Net_SetPlayerName(name, Busy<int>(btn_ok, {this, &Panel_PlayerName::TakeAnswer}));
}

void Panel_PlayerName::TakeAnswer(int answer) {
    if (answer != Manager::NameStored) {
        const NumberedText text = answer == Manager::NameTaken ? Txt::selection_30 : Txt::selection_31;
        return Panel_Delay::Instance()->ShowDelayResult(Tr(text));
    }
    Analytics_Zarn& analytics = Analytics_Zarn::Instance();
    if (isFrist) analytics.Analytics_SelectionGuide(Analytics_Zarn::SelectionGuideEvent::改名完成);
    analytics.Analytics_ADAward(ZarnADType::修改名字);
    SetChanceNameState(false);
    Btn_PanelClose();
    UIHitFace::Instance()->HitFaceNext();
}

void Panel_PlayerName::ShowError(std::string text) {
    txt_error->SetText(std::move(text));
    txt_error->object->SetActive(true);
    nameInput->Focus();
    StartRoutine(ErrorRoutine, ErrorDelay());
}

Routine Panel_PlayerName::ErrorDelay() {
    co_await Seconds{ErrorSeconds};
    txt_error->object->SetActive(false);
    StopRoutine(ErrorRoutine);
}

void Panel_PlayerName::Btn_Ad() {
    if (!ZarnZuvManager::Instance().isVideoReady())
        return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::publicT_80));

    Analytics_Zarn::Instance().Analytics_ShowADBtn(ZarnADType::修改名字);
    const auto take = [this](const std::optional<Zuv::AdFinishResult>& result, bool /*wasReady*/) {
        if (!result || !result->IsSuccess) return;
        SetChanceNameState(true);
        PanelOpen(true, true);
    };
    using Answer = std::optional<Zuv::AdFinishResult>;
    ZarnZuvManager::Instance().WatchAD(Busy<Answer, bool>(btn_ad, {this, take}, VideoTimeOut), ZarnADType::修改名字);
}
