/*
 * Ends the match for a player who is out of it, and leads back to the lobby's loading scene. After
 * an idle kick a countdown does this unless the button comes first; after a lost link only the
 * button does.
 */
#include "ui/rooms/overlays/Panel_ToLate.h"

#include "data/text/TextKeys.h"
#include "engine/scene/Scene.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/summons/G_Bird.h"
#include "match/world/summons/G_Trap.h"
#include "ui/match/HudParts.h"

DEFINE_SCREEN(Panel_ToLate, Btn_Back)

void Panel_ToLate::PanelShow(int type) {
    unLinkType = type;
    txt_title->SetText(Tr(type == IdleKick ? Txt::level_47 : Txt::level_48));
    Hud::SetCaption(txt_info, "");
    // Showing the panel again does not restart the clock: with 3 s left, it goes on from 3.
    if (stage == Stage::neverShown) stage = Stage::counting;
    PanelOpen(true, true);
}

void Panel_ToLate::OnStep() {
    if (stage != Stage::counting || unLinkType != IdleKick) return;
    showTime -= Time::DeltaTime;
    Hud::SetCaption(txt_info, Countdown(showTime, Txt::level_49));
    if (showTime <= 0) Btn_Back();
}

void Panel_ToLate::Btn_Back() {
    // Set first, so that OnStep cannot count on and leave a second time.
    stage = Stage::done;
    const Ref<G_LevelControl> level = G_LevelControl::Instance();
    level->gameState = G_LevelControl::GameState::over;
    level->ClientClose();
    G_Trap::CleanData();
    G_Bird::CleanData();
    Scene::Load("loadingSelection");
}
