#include "ui/framework/dialogs/AppDialogs.h"

#include "data/text/DataLang.h"
#include "engine/core/Strings.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Text.h"

DEFINE_SCREEN(Panel_AndroidQuit, Btn_Quit)
DEFINE_SCREEN(Panel_AndroidPer, Btn_ToPer)
DEFINE_SCREEN(Panel_Version, Btn_OpenUrl)
DEFINE_SCREEN(Panel_ScreenSize)
DEFINE_SCREEN(Panel_BackSele)
DEFINE_SCREEN(Panel_Cheak)

namespace {

constexpr int PermissionRefusedText = 103;
constexpr int PermissionUnsupportedText = 104;
constexpr int MatchAbandonedText = 84;
constexpr int NotSignedInText = 47;

constexpr float HeightWithButton = 490;
constexpr float HeightWithoutButton = 390;

AppStatic<Event<>> onBackToSelection;

std::optional<int> TextOf(Panel_Cheak::CheakState state) {
    using enum Panel_Cheak::CheakState;
    switch (state) {
        case error: return 26;
        case regclose: return 27;
        case serverClose: return 28;
        case already: return 29;
        case login: return 47;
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
    Show()->Child<Text>("Error")->SetText(Lang(LangGroup::publicT, PermissionRefusedText));
}

void Panel_AndroidPer::PanelShow(std::string_view error) {
    const auto label = Show()->Child<Text>("Error");
    if (error == "fail") label->SetText(Lang(LangGroup::publicT, PermissionRefusedText));
    if (error == "notsupport") label->SetText(Lang(LangGroup::publicT, PermissionUnsupportedText));
    PanelOpen(true, true);
}

void Panel_AndroidPer::Btn_ToPer() {
    Btn_PanelClose();
    OnAskAgain();
}

void Panel_Version::OnCreate() {
    FindParts();
}

void Panel_Version::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    FindParts();
}

void Panel_Version::FindParts() {
    txt_version = Show()->Child<Text>("Info");
    Show()->Child("Btn_Ok")->SetActive(showBtn);
    Show()->SetSize({Show()->Size().x, showBtn ? HeightWithButton : HeightWithoutButton});
}

void Panel_Version::PanelShow(std::string_view verString) {
    txt_version->SetLiteral(verString);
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
    Show()->Child<Text>("Error")->SetText(Lang(LangGroup::publicT, MatchAbandonedText));
}

void Panel_BackSele::OnClose() {
    OnBackToSelection()();
    Scene::Load("loadingSelection");
}

void Panel_Cheak::OnCreate() {
    Show()->Child<Text>("Text")->SetText(Format(Lang(LangGroup::publicT, NotSignedInText), "\n"));
}

void Panel_Cheak::SetCheakState(CheakState state) {
    if (const auto index = TextOf(state)) {
        Show()->Child<Text>("Text")->SetText(Format(Lang(LangGroup::publicT, *index), "\n"));
    }
    PanelOpen(true, true);
}
