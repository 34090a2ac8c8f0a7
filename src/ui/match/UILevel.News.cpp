// What the match tells the HUD: its phases, the reveals, and the calls that only go on to a layer.

#include "ui/match/UILevel.h"
#include "engine/core/Strings.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/body/Fx_LMBody.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneDoor.h"
#include "ui/match/QuickMSGHelper.h"
#include "ui/match/UIEvent.h"
#include "ui/match/UIMain.h"
#include "ui/match/UIMap.h"
#include "ui/rooms/Panel_End.h"
#include "ui/rooms/overlays/Panel_EscTime.h"
#include "ui/rooms/overlays/Panel_ToLate.h"
#include "ui/rooms/overlays/Panel_ToWatch.h"
#include "ui/rooms/overlays/UI_SumSkillObj.h"

// ---- The course of the match. ----

bool UILevel::IsOver() const {
    return levelCon->gameState == G_LevelControl::GameState::over;
}

void UILevel::SetGameEsc(MatchEscType type) {
    if (type == MatchEscType::doorOpen) {
        uiMain->SetOpenGear(levelCon->needGearOpen);  // They also open for the last chicken, with gears to go.
        for (const auto& slot : levelCon->list_door) {
            uiEvent->ShowWarningOne(slot.door->object, true, MatchWarningType::door);
        }
    }
    panelEscTime->ShowEsc(type);
}

void UILevel::SetGameOver(MatchOverType type, GameData::LevelEnd::ClientEndInfo endInfo) {
    uiInput->SetLiveOrDead(UIInput::GameState::over);
    panelToWatch->PanelOpen(false, true);
    panelEnd->ShowEnd(type, endInfo, levelCon->TakeResultBoard());
}

void UILevel::ShowDeadOrOutPanel(LevelEventType type) {
    // The character has stopped, and will not take back its own warnings.
    uiMain->SetHeartShow(false);
    if (levelCon->lmCtrl) uiEvent->ShowWarningOne(levelCon->lmCtrl->object, false, MatchWarningType::lm);
    // A player who drops out after the end must not bring up the watch panel over the result.
    if (!IsOver()) panelToWatch->PanelShow(type);
}

void UILevel::SetMyEndShow(MatchOwnEnd state) {
    // Once the match is over, the end panel tells the result instead.
    if (!IsOver()) panelEscTime->ShowMyEnd(state);
}

void UILevel::SetToLate(int reason) {
    panelToLate->PanelShow(reason);
}

// ---- Reveals. ----

void UILevel::UndoAfter(std::string_view name, float seconds, std::function<void()> undo) {
    // A repeated reveal replaces the pending undo, so its end counts from the latest call. Two of
    // 5 seconds, started at 0 and at 3, end at 8 and not at 5. Reveals that must not cut each
    // other short need different names.
    CancelCalls(name);
    CallAfter(seconds, std::move(undo), name);
}

void UILevel::ShowLmPos(float seconds) {
    const Ref<CharacterCtrl> hunter = levelCon->lmCtrl;
    if (!hunter) return;
    // Showing and undoing share this code, so whatever one sets the other takes back. The undo
    // runs seconds later, which is why the hunter is tested again inside.
    const auto reveal = [this, hunter](bool isShown) {
        if (!hunter) return;
        if (hunter == RelateMC) {
            // The hunter gets no marker for his own position, only a sign on his body.
            // isHunterSeen is set even when ExplainsTheSign keeps that sign away.
            isHunterSeen = isShown;
            return hunter->lmBodyEff->ShowBeFoundFx(isShown && ExplainsTheSign());
        }
        uiMap->SkillShowLm(isShown);
        uiEvent->ShowWarningOne(hunter->object, isShown, MatchWarningType::lm, hunter->charType);
        if (!isShown) RelateMC->cS1ShowLmBool = false;
    };
    reveal(true);
    UndoAfter("ShowLmDelay", seconds, [reveal] { reveal(false); });
}

// A scout with this talent sees the hunter who sees it.
void UILevel::Talent_Scout_7_ShowLm(Ref<CharacterCtrl> exposed) {
    // The reveals of chickens below call this with the one who is exposed. It answers only on the
    // exposed player's own screen, and a talent value of zero or less means no answer.
    if (exposed != RelateMC || exposed->charType != CharType::scout) return;
    if (const float seconds = exposed->Talent(7); seconds > 0) ShowLmPos(seconds);
}

void UILevel::ShowCKPos(float seconds, bool forever) {
    // All chickens are exposed, the player among them, so passing RelateMC leaves only the scout
    // and talent tests to decide.
    Talent_Scout_7_ShowLm(RelateMC);
    uiMap->ShowAllCk(true);
    // Needed for the lasting reveal too: an undo still pending from a timed one would otherwise
    // end it.
    CancelCalls("ShowCKDelay");
    if (!forever) UndoAfter("ShowCKDelay", seconds, [this] { uiMap->ShowAllCk(false); });
}

void UILevel::ShowCkOne(Ref<CharacterCtrl> chicken, float seconds) {
    const int index = IndexOf(levelCon->ckCtrl, chicken);
    // Someone who is not in the list of chickens has no mark on the map to show.
    if (index == -1) return;
    Talent_Scout_7_ShowLm(chicken);
    uiMap->SkillShowCkTime(index, true);
    // The index is part of the name, as in ShowCKOneDelay2, so each chicken has its own timer and
    // revealing one does not end the reveal of another.
    UndoAfter(Format("ShowCKOneDelay{0}", index), seconds, [this, index] { uiMap->SkillShowCkTime(index, false); });
}

void UILevel::ShowCkOneForever(Ref<CharacterCtrl> chicken, bool show, bool isHong) {
    const int index = IndexOf(levelCon->ckCtrl, chicken);
    if (index == -1) return;
    Talent_Scout_7_ShowLm(chicken);
    // No timer is involved: this lasts until a call with show false.
    uiMap->SkillShowCkForever(index, show, isHong);
}

void UILevel::OnGearOpenChance(Ref<SceneObject> gear, int index, int workers) {
    if (RelateMC->IsChicken()) return;
    // A gear that is fully open loses its warning even while workers still stand at it. Calls with
    // no workers matter too, since they clear both the indicator and the mark on the map.
    const bool isShown = levelCon->list_gear.at(index).hp > 0 && workers > 0;
    uiEvent->ShowWarningOne(gear, isShown, MatchWarningType::gOpen);
    uiMap->ShowGearWarning(index, isShown);
}

// ---- The top bar and the map. ----

void UILevel::SetBlood(bool show) {
    // For a player who is already out, a request to show becomes a request to hide.
    uiMain->SetBlood(show && !RelateMC->cIsOut);
}

void UILevel::SetHeartShow(bool show) {
    uiMain->SetHeartShow(show);
}

void UILevel::SetCKUnlink(Ref<CharacterCtrl> chicken, bool isUnlink) {
    uiMain->SetCKUnlink(chicken, isUnlink);
}

void UILevel::SetOpenGear(int count) {
    uiMain->SetOpenGear(count);
}

void UILevel::SetOneEvent(LevelEventType type, const std::string& info) {
    uiMain->SetOneEvent(type, info);
}

void UILevel::SetGearOneShow(int gearIndex) {
    uiMap->SetGearOneShow(gearIndex);
}

void UILevel::BoomAdd(Ref<G_BoomGroup> pile) {
    uiMap->BoomAdd(pile);
}

// ---- Labels in the world. ----

void UILevel::SetBoomEvent(Ref<SceneObject> pile, bool show) {
    // A call before the HUD is initialised is dropped, not kept for later.
    if (isInit) uiEvent->ShowWarningOne(pile, show, MatchWarningType::boom);
}

void UILevel::ShowWarningOne(Ref<SceneObject> target, bool show, MatchWarningType type, CharType charType) {
    uiEvent->ShowWarningOne(target, show, type, charType);
}

void UILevel::ShowPowerClipOne(Ref<CharacterCtrl> character, int clipId) {
    uiEvent->ShowPowerClipOne(character, clipId);
}

void UILevel::InitRepairOne(Ref<G_Repair> repair) {
    uiEvent->InitRepairOne(repair);
}

Ref<SceneObject> UILevel::ShowInfoOne(bool show, Ref<CharacterCtrl> character, DataUI::SInfoType type) {
    return uiEvent->ShowInfoOne(show, character, type);
}

Ref<SceneObject> UILevel::ShowPlayerSkill(bool show, Ref<CharacterCtrl> character) {
    // StatusValue has no value for this type, so Refresh leaves the bar alone and the caller fills
    // it through ResetShowInfoOne, with the label returned here.
    return uiEvent->ShowInfoOne(show, character, DataUI::SInfoType::playerSkill);
}

void UILevel::ResetShowInfoOne(Ref<SceneObject> label, float fill) {
    // The fill is clamped to 0 to 1, and an empty label, as returned for one never shown, is
    // ignored.
    uiEvent->ResetShowInfoOne(label, fill);
}

// ---- The controls. ----

void UILevel::SetConBtnState(UIInput::GameState state) {
    uiInput->SetLiveOrDead(state);
}

void UILevel::Input_SetButtonState(UIInput::ButtonType type, bool isActive) {
    if (isInit) uiInput->SetButtonState(type, isActive);
}

void UILevel::ResetRightButton(int slot, int state) {
    uiInput->ResetRightButton(slot, state);
}

void UILevel::Right_BtnDisableState(Ref<CharacterCtrl> character, int slot, bool disabled) {
    uiInput->Right_BtnDisableState(character, slot, disabled);
}

void UILevel::SetCopySkill(const Sprite& icon) {
    uiInput->SetCopySkill(icon);
}

void UILevel::SetSumSkillObj(Ref<G_SumSkillObj> skill) {
    uiInput->skillPlayer->Require<UI_SumSkillObj>()->SetObj(skill);
}

void UILevel::SetSayAndVoice() {
    uiInput->SetSayAndVoice();
}

void UILevel::SendQuickMSG(int netId, int messageId) {
    // The id travels as one byte, so it must fit in 0 to 255; the helper then drops those that
    // have no phrase.
    qMSGHelper->SendQuickMSG(netId, static_cast<uint8_t>(messageId));
}

void UILevel::RevicedQuickMSG(const MsgInfo& message) {
    qMSGHelper->RevicedQuickMSG(message);
}
