#include "ui/lobby/home/Panel_LevelUp.h"

#include "data/guide/DataBeginer.h"
#include "data/text/DataLang.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Controls.h"
#include "services/Analytics_Zarn.h"
#include "ui/lobby/home/UIHitFace.h"

DEFINE_SCREEN(Panel_LevelUp)

namespace {

constexpr int CongratulationText = 16;
constexpr float SparksAfter = 0.5f, ClosableAfter = 2;
constexpr const char* Sparks = "level_up_Pivot/Effect_BackLight";
constexpr const char* DelayRoutine = "CloseButtonDelay";

void ShowIfAny(Ref<SceneObject> label, const std::string& text) {
    label->Require<Text>()->SetText(text);
    label->SetActive(!text.empty());
}

}  // namespace

void Panel_LevelUp::PanelShow(int levelNum) {
    level = levelNum;
    const DataBeginer::LevelOpenInfoOut opened = DataBeginer::Instance().GetLevelOpenInfo(level);
    ShowIfAny(Part("level_up_Pivot/level_up/level_up_text"), ToText(level));
    ShowIfAny(Part("Text_bg/Text_03"), Format(Lang(LangGroup::beginer, CongratulationText), level));
    ShowIfAny(Part("Text_01"), opened.openString);
    ShowIfAny(Part("Text_02"), opened.nextOpenString);
    Part(Sparks)->Require<ParticleSystem>()->Stop();
    AllowClosing(false);

    PanelOpen(true, true);
    Show()->Child<Animation>("level_up_an")->Play();
    StopRoutine(DelayRoutine);
    StartRoutine(DelayRoutine, CloseButtonDelay());
}

Routine Panel_LevelUp::CloseButtonDelay() {
    co_await Seconds{SparksAfter};
    Part(Sparks)->Require<ParticleSystem>()->Play();
    co_await Seconds{ClosableAfter - SparksAfter};
    AllowClosing(true);
}

void Panel_LevelUp::AllowClosing(bool allow) {
    Back()->Require<Button>()->interactable = allow;
    Part("Text_03")->SetActive(allow);
}

void Panel_LevelUp::Control_ExitShow() {
    if (Back()->Require<Button>()->interactable) Btn_PanelClose();
}

void Panel_LevelUp::OnClose() {
    Analytics_Zarn::Instance().Analytics_UIPlyaerLvUp(level);
    UIHitFace::Instance()->HitFaceNext();
}

Ref<SceneObject> Panel_LevelUp::Part(std::string_view path) {
    return Show()->Child("level_up_an")->Child(path);
}
