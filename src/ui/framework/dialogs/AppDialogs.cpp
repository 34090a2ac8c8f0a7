/*
 * Fills in and answers the dialogs about the app itself: quitting, a permission, a new version,
 * the way back to the selection and a lost or refused session. The show methods set the text first
 * and then open the panel through the stack. Two of the dialogs end in a scene load, one from its
 * close hook and the other from a delayed routine.
 */
#include "ui/framework/dialogs/AppDialogs.h"

#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Text.h"
#include "playerdata/LastData.h"
#include "ui/framework/dialogs/Panel_Delay.h"

DEFINE_SCREEN(Panel_AndroidQuit, Btn_Quit)
DEFINE_SCREEN(Panel_AndroidPer, Btn_ToPer)
DEFINE_SCREEN(Panel_Version, Btn_OpenUrl)
DEFINE_SCREEN(Panel_ScreenSize)
DEFINE_SCREEN(Panel_BackSele)
DEFINE_SCREEN(Panel_Cheak, Btn_Relink)

namespace {

constexpr float HeightWithButton = 490;
constexpr float HeightWithoutButton = 390;

AppStatic<Event<>> onBackToSelection;

std::optional<NumberedText> TextOf(Panel_Cheak::CheakState state) {
    using enum Panel_Cheak::CheakState;
    switch (state) {
        case error: return Txt::publicT_26;
        case regclose: return Txt::publicT_27;
        case serverClose: return Txt::publicT_28;
        case already: return Txt::publicT_29;
        case login: return Txt::publicT_47;
        // A state without a text of its own leaves the label as it was, since SetCheakState then
        // skips SetText.
        default: return std::nullopt;
    }
}

}  // namespace

void Panel_AndroidQuit::OnCreate() {}

void Panel_AndroidQuit::Btn_Quit() {
    Device::Quit();
}

// The code owns the texts of these labels. A lookup in the layout would run when the panel is first shown, and so
// undo the text of the state that showed it.
void Panel_AndroidPer::OnCreate() {
    txt_error->SetText(Tr(Txt::publicT_103));
}

void Panel_AndroidPer::PanelShow(std::string_view error) {
    // With any other error the label keeps the text it last had, at first the one from OnCreate.
    if (error == "fail") txt_error->SetText(Tr(Txt::publicT_103));
    if (error == "notsupport") txt_error->SetText(Tr(Txt::publicT_104));
    PanelOpen(true, true);
}

void Panel_AndroidPer::Btn_ToPer() {
    // Closed before the event is raised, so that a listener which shows the panel again at once
    // isn't undone by the close.
    Btn_PanelClose();
    OnAskAgain();
}

void Panel_Version::OnCreate() {
    FitButton();
}

void Panel_Version::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    FitButton();
}

// Only a build with a store page offers the button.
void Panel_Version::FitButton() {
    btn_ok->SetActive(showBtn);
    // Only the height changes, 490 with the button and 390 without it; the width stays as laid
    // out.
    Show()->SetSize({Show()->Size().x, showBtn ? HeightWithButton : HeightWithoutButton});
}

void Panel_Version::PanelShow(std::string_view verString) {
    txt_version->SetLiteral(verString);
    // An empty version hides the label, and a later call with a version shows it again.
    txt_version->object->SetActive(!verString.empty());
    PanelOpen(true, true);
}

void Panel_Version::Btn_OpenUrl() {
    Device::OpenUrl(DownloadUrl);
}

void Panel_ScreenSize::OnCreate() {}

Event<>& Panel_BackSele::OnBackToSelection() {
    return *onBackToSelection;
}

void Panel_BackSele::OnCreate() {}

void Panel_BackSele::OnOpen() {
    txt_error->SetText(Tr(Txt::publicT_84));
}

// Runs on whichever way the panel closes, also when UIControl's stack hides it for another screen,
// so closing it means leaving for the selection. The listeners are called before the load is asked
// for.
void Panel_BackSele::OnClose() {
    OnBackToSelection()();
    Scene::Load("loadingSelection");
}

void Panel_Cheak::OnCreate() {
    txt_text->SetText(Format(Tr(Txt::publicT_47), "\n"));
}

void Panel_Cheak::SetCheakState(CheakState state) {
    if (const auto text = TextOf(state)) txt_text->SetText(Format(Tr(*text), "\n"));
    PanelOpen(true, true);
}

void Panel_Cheak::Btn_Relink() {
    // A second press during the wait of 0.1 seconds is ignored. The routine clears the flag after
    // it has asked for the load, so the button works again if the panel is shown later.
    if (std::exchange(isRestarting, true)) return;
    PlayerData::LastData::Instance()->ResetGameInfo();
    StartRoutine("SceneLoadDelay", SceneLoadDelay());
}

Routine Panel_Cheak::SceneLoadDelay() {
    co_await Seconds{0.1f};
    Panel_Delay::Instance()->ShowDelayResult("");
    Scene::Load("frist");
    isRestarting = false;
    Btn_PanelClose();
}
