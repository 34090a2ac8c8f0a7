/*
 * Keeps a list of hints and shows one at a time in a box that fades in while the list holds
 * something and out once it is empty. Callers add and remove hints by id between frames; OnStep
 * then moves the timer, the list and the fade on. CurrentInfoIdx remembers which hint the text
 * holds, so that the text is set again only for a different id.
 */
#include "ui/match/tutorial/guide/G_GuideShowInfoCtrl.h"

#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "ui/match/UILevel.h"
#include "ui/match/tutorial/Lesson.h"

namespace {

constexpr float StartDelay = 0.75f;
constexpr float FadeTime = 0.5f;
constexpr float StickInUse = 0.01f;

}  // namespace

DEFINE_COMPONENT(G_GuideShowInfoCtrl)

void G_GuideShowInfoCtrl::OnFirstFrame() {
    Fade(0);
    if (TouchFinger) TouchFinger->SetActive(true);
}

void G_GuideShowInfoCtrl::OnStep() {
    if (DelayCtrl < StartDelay) {
        DelayCtrl += Time::DeltaTime;
        return;
    }
    if (TouchFinger && TouchFinger->ActiveSelf() && Length(UILevel::Instance()->inputDir) > StickInUse) {
        TouchFinger->SetActive(false);
        Lesson::Report("FTUE_2_StartAttack");
    }
    if (Infos.empty()) {
        CurrentInfoIdx = None;
        // The text stays as it is while it fades out. With the id forgotten, even the same hint is
        // written again when it returns.
        return Fade(-Time::DeltaTime / FadeTime);
    }
    Cycle();
    Fade(Time::DeltaTime / FadeTime);
}

void G_GuideShowInfoCtrl::Cycle() {
    if (Infos.size() > 1) {
        // A lone hint stays until it is removed; the count runs only while another one waits.
        if ((CurrentShowT += Time::DeltaTime) <= ShowCT) return;
        CurrentShowT = 0;
        RemoveInfoFromList(CurrentInfoIdx);
    }
    Show(Infos.front());
}

void G_GuideShowInfoCtrl::Show(const GuideTextInfo& hint) {
    if (std::exchange(CurrentInfoIdx, hint.InfoID) != hint.InfoID) TextInfo->SetText(hint.str);
}

void G_GuideShowInfoCtrl::Fade(float change) {
    FadeInCT = Clamp01(FadeInCT + change);
    if (ImageBackGround) ImageBackGround->alpha = FadeInCT;
}

bool G_GuideShowInfoCtrl::IsListed(int id) const {
    return std::ranges::count(Infos, id, &GuideTextInfo::InfoID) > 0;
}

void G_GuideShowInfoCtrl::AddInfo2list(const std::string& text, int id) {
    if (IsListed(id)) return;
    Infos.push_back({text, id});
    if (CurrentInfoIdx == None) Show(Infos.back());
    // The count restarts, so the hint on show gets a full ShowCT after each newcomer.
    if (Infos.size() > 1) CurrentShowT = 0;
}

void G_GuideShowInfoCtrl::InstertInfo2List(const std::string& text, int id) {
    if (IsListed(id)) return;
    Infos.insert(Infos.begin(), {text, id});
    Show(Infos.front());
    CurrentShowT = 0;
}

void G_GuideShowInfoCtrl::RemoveInfoFromList(int id) {
    std::erase_if(Infos, [id](const GuideTextInfo& hint) { return hint.InfoID == id; });
}
