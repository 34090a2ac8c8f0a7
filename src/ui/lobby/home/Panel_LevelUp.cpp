/*
 * Fills and opens the level celebration, then leaves a timed routine to start the sparks and
 * unlock closing. The button's interactable flag is the one lock: AllowClosing sets it and
 * Control_ExitShow reads it. Closing reports the level and moves the lobby's entry sequence on.
 */
#include "ui/lobby/home/Panel_LevelUp.h"

#include "data/guide/DataBeginer.h"
#include "data/text/TextKeys.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Controls.h"
#include "services/Analytics_Zarn.h"
#include "ui/lobby/home/UIHitFace.h"

DEFINE_SCREEN(Panel_LevelUp)

namespace {

// Both count from the opening, so the routine's second wait is 2 - 0.5 = 1.5 seconds.
constexpr float SparksAfter = 0.5f, ClosableAfter = 2;
constexpr const char* DelayRoutine = "CloseButtonDelay";

void ShowIfAny(Ref<Text> label, const std::string& text) {
    label->SetText(text);
    label->object->SetActive(!text.empty());
}

}  // namespace

void Panel_LevelUp::PanelShow(int levelNum) {
    level = levelNum;
    const DataBeginer::LevelOpenInfoOut opened = DataBeginer::Instance().GetLevelOpenInfo(level);
    ShowIfAny(txt_level, ToText(level));
    ShowIfAny(txt_congratulation, Format(Tr(Txt::beginer_16), level));
    ShowIfAny(txt_opened, opened.openString);
    ShowIfAny(txt_nextOpened, opened.nextOpenString);
    sparks->Stop();
    AllowClosing(false);

    PanelOpen(true, true);
    anim->Play();
    // A routine still running from an earlier opening would unlock this one too soon.
    StopRoutine(DelayRoutine);
    StartRoutine(DelayRoutine, CloseButtonDelay());
}

Routine Panel_LevelUp::CloseButtonDelay() {
    co_await Seconds{SparksAfter};
    sparks->Play();
    co_await Seconds{ClosableAfter - SparksAfter};
    AllowClosing(true);
}

void Panel_LevelUp::AllowClosing(bool allow) {
    Back()->Require<Button>()->interactable = allow;
    closeHint->SetActive(allow);
}

void Panel_LevelUp::Control_ExitShow() {
    if (Back()->Require<Button>()->interactable) Btn_PanelClose();
}

void Panel_LevelUp::OnClose() {
    Analytics_Zarn::Instance().Analytics_UIPlyaerLvUp(level);
    // The sequence's level-up step stays pending until this call.
    UIHitFace::Instance()->HitFaceNext();
}
