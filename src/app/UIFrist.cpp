/*
 * Runs the title screen: it readies the shared services, then either waits for the start button or
 * goes straight to "loading". The button appears only after the permission check answers "ok"; the
 * panel's OnAskAgain starts that check again.
 */
#include "app/UIFrist.h"

#include "app/AppServices.h"
#include "data/GManager.h"
#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "engine/widgets/Text.h"
#include "match/world/sound/SoundManager.h"
#include "playerdata/LastData.h"
#include "sdk/core/Zarn_AndroidPermission.h"
#include "ui/framework/UICoin.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"

DEFINE_COMPONENT(UIFrist, Btn_Start)

void UIFrist::OnCreate() {
    AppServices::Start();
    // The title and the lobby leave the processor time to ready a match's draw states in.
    Graphics::WarmUp("Shaders/MatchStates");
    GameData::GManager::Instance().lastScene = SceneType::frist;
    Child<Text>("Version")->SetLiteral(Device::AppVersion());
    Screens::Get<Panel_AndroidPer>()->OnAskAgain.Add(this, &UIFrist::AndroidPer);
}

void UIFrist::OnFirstFrame() {
    UIControl::Instance()->UI_Coin()->SetCoinShow(false);
    // Reads the flag and clears it in one step. The first visit finds it true and stays; a later
    // one finds it false and leaves before the music and the permission check.
    if (!std::exchange(PlayerData::LastData::Instance()->isFrist, false)) return Scene::Load("loading");
    SoundManager::Instance()->PlayBGM(DataSound::BGM::selection);
    AndroidPer();
}

void UIFrist::AndroidPer() {
    Require<Zarn_AndroidPermission>()->CheakAndGetPre(
        {this, [this](const std::string& answer) {
             if (answer == "ok") return Child("Btn_Start")->SetActive(true);
             // Any answer other than "ok" is handed to the panel, and the start button is not
             // switched on.
             Child<Panel_AndroidPer>("PanelAndroidPer")->PanelShow(answer);
         }});
}

void UIFrist::Btn_Start() {
    // The UI root plays the click, which would otherwise end with this scene.
    SoundManager::Instance()->PlayUI(UIControl::Instance()->object, DataSound::Ui::button, false);
    Scene::Load("loading");
}
