// Losing the link to the match server, and taking up the state that it reports afterwards.

#include "data/text/DataLang.h"
#include "match/FNetPlayerInfo.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/world/bombs/G_Boom.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/objects/G_CookFire.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_System.h"
#include "services/SystemDialogs.h"

namespace {

// Shows a lost link, charges the local player for it, and rebuilds a character from the state the
// server reports. Net_ResetCkStatePro sets the place and direction for both sides, then for a
// chicken the health, the matching CKState and the held item. Net_ResetCKState wipes the flags of
// whatever was going on before it enters the new state, so that nothing from before the break
// lingers.
constexpr int HunterLeftText = 51;

// Each call takes one star level. Net_ResetCkStatePro later clears the flag but leaves the stars
// as they are.
void PenaliseLeaving() {
    const auto system = PlayerData::Manager::Instance()->System();
    system->SetStarLevelAdd(-1);
    system->levelIsUnlink = true;
}

}  // namespace

void CharacterCtrl::ShowLinked() {
    Hud().SetCKUnlink(this, false);
    myIsUnlink = false;
    levelCon->levelEvent->SetCharState(this);
}

void CharacterCtrl::Net_MyUnlink(bool isUnlink) {
    if (!isUnlink) return ShowLinked();
    if (IsChicken()) {
        Hud().SetCKUnlink(this, true);
        myIsUnlink = true;
        levelCon->levelEvent->SetCharState(this);
    } else if (!std::exchange(lmUnlink, true)) {
        SystemDialogs::Instance().ShowDelayResult(Lang(LangGroup::level, HunterLeftText));
    }
    if (isOwner) PenaliseLeaving();
}

void CharacterCtrl::Net_MyToLate(int reason) {
    Hud().SetToLate(reason);
    if (isOwner) PenaliseLeaving();
}

void CharacterCtrl::Net_ResetCkStatePro(const FNetPlayerInfo& info) {
    ShowLinked();
    if (isOwner) PlayerData::Manager::Instance()->System()->levelIsUnlink = false;
    // A jump, not a walk; NetWarpPostion drops a place outside the world, and the rest is still
    // applied.
    NetWarpPostion(info.Position, true);
    InputDir = info.Direction;
    if (info.PlayerType != FNetPlayerInfo::ChickenSide) return;

    // Set before the state, because the hooked and dead branches give no health of their own.
    Net_SetCkHP(info.HP, false);
    if (info.ExeStatus == FNetPlayerInfo::Dead) {
        Net_ResetCKState(CKState::Dead);
    } else if (info.ExeStatus == FNetPlayerInfo::Hooked) {
        Net_ResetCKState(CKState::BeHooked);
        beHongTime = info.ExeValue;
    } else if (info.ExeStatus == FNetPlayerInfo::Free && info.HP >= 0 && info.HP <= 2) {
        // 2 is full, 1 half and 0 zero; a free chicken with another value keeps its state. At 0 it
        // gets no box or bomb back.
        Net_ResetCKState(info.HP == 2 ? CKState::HPFull : info.HP == 1 ? CKState::HPHalf : CKState::HPZero);
        if (info.HP > 0) RestoreHeldItem(info.HideInBox);
    }
}

void CharacterCtrl::RestoreHeldItem(int hideInBox) {
    // The -1 is a dummy: with isNewBox set, Net_SetInBox picks the index itself and makes a box
    // where the chicken stands.
    if (hideInBox == FNetPlayerInfo::InBox && !childBox) Net_SetInBox(-1, true);
    if (hideInBox != FNetPlayerInfo::WithBomb) return;
    // A bomb still in hand is set up afresh, so that there are never two.
    if (childBoom) {
        childBoom->Init();
    } else {
        childBoom = levelCon->boomManager->CreateBoomToCK();
    }
}

void CharacterCtrl::Net_ResetCKState(CKState state) {
    ShowLinked();
    if (!IsChicken()) return;

    // Cleared before the switch, since the branches below set up their own state on top of this.
    cIsOut = cIsDead = beHonged = isBeHonging = otherHelpMe = otherCureMe = beHitByDog = false;
    cIsOpen = 0;
    isHelp = isCuring = Idle;
    modelScript->SetToMove();
    PutModelBack();
    modelScript->obj_model->SetActive(true);
    CurrentNavAgent()->speed = speed;
    CurrentNavAgent()->SetEnabled(true);
    RemoveAllSpeed(true, true);
    AbortSpell();
    if (myCook) myCook->SetStopCook(false);

    // Each branch returns, so none runs into the next.
    switch (state) {
        case CKState::HPFull: CurrentState->SetHP(2); return PostEvent(LevelEventType::help, true);
        case CKState::HPHalf:
            CurrentState->SetHP(1);
            BeHit_LmSkill(true);
            return PostEvent(LevelEventType::beHit, true);
        case CKState::HPZero:
            CurrentState->SetHP(0);
            BeHit_LmSkill(true);
            return PostEvent(LevelEventType::zero);
        case CKState::BeHooked:
            charRen->SetShowChild(0);
            RunLearnHook();
            return PostEvent(LevelEventType::hook);
        case CKState::Dead: return Net_SetMyDead();
        case CKState::IsOut: return Net_SetOut();
    }
}
