/*
 * Handles the dialogs for a broken connection. Each reconnect attempt repaints one error panel
 * with its busy mark showing, until the link closes it or Net_CannotLink swaps the mark for a
 * button that closes the match client and loads the selection scene. The relink panel restarts
 * from the first scene instead, through a short routine during which isRestarting keeps a
 * recovered link from closing it.
 */
#include "ui/framework/dialogs/LinkDialogs.h"

#include "backend/DBClient.h"
#include "data/text/TextKeys.h"
#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Text.h"
#include "match/botmap/G_AI_MapDate.h"
#include "match/world/driver/G_LevelControl.h"
#include "playerdata/LastData.h"
#include "ui/framework/dialogs/Panel_Delay.h"

DEFINE_SCREEN(Panel_NetError, Btn_Back)
DEFINE_SCREEN(Panel_NetRelink, Btn_Relink)
DEFINE_SCREEN(Panel_NetNo)

namespace {

constexpr float RestartDelay = 0.1f;

}  // namespace

void Panel_NetError::OnCreate() {
    txt_error->SetText("");
    OfferWayBack(false);
}

void Panel_NetError::Net_ShowError(std::string_view error) {
    txt_error->SetText(error.empty() ? Tr(Txt::net_1) : std::string{error});
    OfferWayBack(false);
    object->SetAsLastSibling();
    if (!IsOpen()) PanelOpen(true, true);  // A further attempt brings no sound, no animation and no second entry.
}

void Panel_NetError::Net_ShowError(int num, int max) {
    Net_ShowError(Format("{0} {1}/{2}", Tr(Txt::net_1), num, max));
}

void Panel_NetError::Net_CloseError() {
    Btn_PanelClose();
}

void Panel_NetError::Net_CannotLink() {
    // Has to come before OfferWayBack(true), since Net_ShowError hides the button each time it
    // runs.
    Net_ShowError(Tr(Txt::net_3));
    OfferWayBack(true);
}

// The button takes the place of the busy mark.
void Panel_NetError::OfferWayBack(bool offer) {
    obj_btnBack->SetActive(offer);
    busy->SetActive(!offer);
}

void Panel_NetError::Btn_Back() {
    if (const auto driver = G_LevelControl::Instance()) driver->ClientClose();
    AICtrlData::G_AI_MapDate::GetSingle().CleanAll();
    Scene::Load("loadingSelection");
}

void Panel_NetRelink::OnCreate() {
    txt_text->SetText(TextLocaliza::GetLocalizaText("string_dialog_relink"));
}

// The code owns the text, which tells the two reasons apart.
void Panel_NetRelink::ShowPanel(Ref<DBClient> lostClient, bool isDamaged) {
    txt_text->SetText(
        TextLocaliza::GetLocalizaText(isDamaged ? "string_dialog_relink_damaged" : "string_dialog_relink"));
    client = lostClient;
    isRestarting = false;
    PanelOpen(true, true);
}

void Panel_NetRelink::CloseUnlessRestarting() {
    if (IsOpen() && !isRestarting) Btn_PanelClose();
}

void Panel_NetRelink::Btn_Relink() {
    Log::Info("Btn_Relink");
    // ShowPanel may have been handed an empty client, so the scene is searched at the press. With
    // none found, the panel stays open and nothing restarts.
    if (!client) client = Scene::Find<DBClient>();
    if (!client) return;
    PlayerData::LastData::Instance()->ResetGameInfo();
    // Set before the routine starts, so that CloseUnlessRestarting leaves the panel alone during
    // the delay.
    isRestarting = true;
    StartRoutine("SceneLoadDelay", SceneLoadDelay());
}

Routine Panel_NetRelink::SceneLoadDelay() {
    co_await Seconds{RestartDelay};
    // The empty text ends a running wait without a toast.
    Panel_Delay::Instance()->ShowDelayResult("");
    Scene::Load("frist");
    Btn_PanelClose();
}

void Panel_NetNo::OnCreate() {}
