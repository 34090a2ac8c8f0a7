#pragma once

#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/tables/DataUI.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "match/MatchEvents.h"
#include "match/world/driver/LevelEnd.h"

class CharacterCtrl;
class G_BoomGroup;
class G_Repair;
class G_SumSkillObj;

// The match's view of its HUD. This base shows nothing, and stands in when a scene has no HUD.
class MatchHud : public Component {
public:
    Ref<CharacterCtrl> RelateMC;  // The local player's character.
    Vec2 inputDir;                // The movement stick.
    Vec2 rightDir;                // The shooter's aim button.
    Event<bool> OnMapOpen;

    // The rectangles of the screen, in pixels from the bottom left, that its controls, its top bar and its lines of
    // advice cover.
    virtual std::vector<Rect> CoveredRects() const { return {}; }

    // The course of the match.
    virtual void Init() {}
    virtual void SetOwnerInfo(const std::string& /*name*/, CharType, int /*netId*/) {}
    virtual void SetGameEsc(MatchEscType) {}
    virtual void SetGameOver(MatchOverType, GameData::LevelEnd::ClientEndInfo) {}
    virtual void ShowDeadOrOutPanel(LevelEventType) {}
    virtual void SetMyEndShow(MatchOwnEnd) {}
    virtual void SetToLate(int /*reason*/) {}

    // The server passes on what another player has said.
    virtual void RevicedQuickMSG(const MsgInfo&) {}

    // The top bar.
    virtual void SetBlood(bool /*show*/) {}
    virtual void SetHeartShow(bool /*show*/) {}
    virtual void SetCKUnlink(Ref<CharacterCtrl>, bool /*isUnlink*/) {}
    virtual void SetOpenGear(int /*count*/) {}
    virtual void SetOneEvent(LevelEventType, const std::string& /*info*/) {}

    // Reveals and the overview map.
    virtual void ShowLmPos(float /*seconds*/) {}
    virtual void ShowCKPos(float /*seconds*/, bool /*forever*/) {}
    virtual void ShowCkOne(Ref<CharacterCtrl>, float /*seconds*/) {}
    virtual void ShowCkOneForever(Ref<CharacterCtrl>, bool /*show*/, bool /*isHong*/) {}
    virtual void SetGearOneShow(int /*gearIndex*/) {}
    virtual void BoomAdd(Ref<G_BoomGroup>) {}

    // Markers in the world. The two that answer a label answer an empty one when they show none.
    virtual void SetBoomEvent(Ref<SceneObject> /*pile*/, bool /*show*/) {}
    virtual void ShowWarningOne(Ref<SceneObject> /*target*/, bool /*show*/, MatchWarningType, CharType) {}
    virtual void ShowPowerClipOne(Ref<CharacterCtrl>, int /*clipId*/) {}
    virtual void InitRepairOne(Ref<G_Repair>) {}
    virtual Ref<SceneObject> ShowInfoOne(bool /*show*/, Ref<CharacterCtrl>, DataUI::SInfoType) { return {}; }
    virtual Ref<SceneObject> ShowPlayerSkill(bool /*show*/, Ref<CharacterCtrl>) { return {}; }
    virtual void ResetShowInfoOne(Ref<SceneObject> /*label*/, float /*fill*/) {}
    // Where the HUD's own panels lie, the top bar's among them, in pixels from the bottom left: marks in the world
    // keep out from under them.
    virtual std::vector<Rect> PanelRects() const { return {}; }

    // The buttons.
    virtual void ResetRightButton(int /*slot*/, int /*state*/) {}
    virtual void Right_BtnDisableState(Ref<CharacterCtrl>, int /*slot*/, bool /*disabled*/) {}
    virtual void SetCopySkill(const Sprite& /*icon*/) {}
    virtual void SetSumSkillObj(Ref<G_SumSkillObj>) {}
    virtual void SetSayAndVoice() {}
    // A bot says one of the quick messages.
    virtual void SendQuickMSG(int /*netId*/, int /*messageId*/) {}

    COMPONENT(MatchHud, Component)
};
