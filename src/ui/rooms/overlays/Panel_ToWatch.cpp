/*
 * Asks a player whose part in the match is over whether to watch or to quit. PanelShow keeps the
 * way it ended, which decides the wait before quitting here and the state the HUD gets for
 * watching.
 */
#include "ui/rooms/overlays/Panel_ToWatch.h"

#include "data/text/TextKeys.h"
#include "engine/widgets/Controls.h"
#include "ui/match/HudParts.h"
#include "ui/match/UILevel.h"

DEFINE_SCREEN(Panel_ToWatch, Btn_ToWatch, Btn_Back)

namespace {
constexpr float WaitAfterEscape = 20;
}  // namespace

void Panel_ToWatch::PanelShow(LevelEventType type) {
    endType = type;
    const bool hasEscaped = type == LevelEventType::goOut;
    timeOut = hasEscaped ? WaitAfterEscape : 0;
    txt_title->SetText(Tr(hasEscaped ? Txt::level_19 : Txt::level_20));
    btn_back->object->SetActive(!hasEscaped);
    ShowInfo("");
    PanelOpen(true, true);
}

void Panel_ToWatch::OnStep() {
    // Zero means no wait is running, so after a death the caption stays empty and the button stays
    // visible.
    if (timeOut <= 0) return;
    timeOut -= Time::DeltaTime;
    if (timeOut <= 0) {
        ShowInfo("");
        btn_back->object->SetActive(true);
    } else if (Hud::Changes(shownSeconds, TruncateToInt(timeOut))) {
        // Written only when the whole second changes: the first step after 20 already shows 19,
        // and the same text is not set again each frame.
        ShowInfo(Countdown(timeOut, Txt::level_46));
    }
}

void Panel_ToWatch::ShowInfo(const std::string& text) {
    Hud::SetCaption(txt_info, text);
    if (txt_inputInfo) Hud::SetCaption(txt_inputInfo, text);
}

void Panel_ToWatch::Btn_ToWatch() {
    PanelOpen(false, true);
    const bool isDead = endType == LevelEventType::dead;
    UILevel::Instance()->SetConBtnState(isDead ? UIInput::GameState::dead : UIInput::GameState::ckOut);
}

void Panel_ToWatch::Btn_Back() {
    PanelOpen(false, true);
    UILevel::Instance()->uiInput->Btn_Quit();
}
