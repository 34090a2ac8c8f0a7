#pragma once

#include "engine/scene/Scene.h"
#include "match/MatchHud.h"
#include "ui/match/controls/UIInput.h"

class Camera;
class G_CameraRenderCtrl;
class G_LevelControl;
class Panel_End;
class Panel_EscTime;
class Panel_Report;
class Panel_ToLate;
class Panel_ToWatch;
class QuickMSGHelper;
class UIEvent;
class UIMain;
class UIMap;
class UIScaler;
class UI_qMSGRecipient;
class UI_qMSGSender;

// The root of the match HUD ("Prefabs/Hud/Hud"). It passes the match's news on to its layers and polls the rest late in
// each frame; it comes after the camera in a scene, so that markers are placed by this frame's view.
class UILevel : public MatchHud {
public:
    static Ref<UILevel> Instance() { return Scene::FindCached<UILevel>(); }

    Part<UIInput> uiInput;
    Part<UIMain> uiMain;
    Part<UIEvent> uiEvent;
    Part<UIMap> uiMap;
    Part<SceneObject> uiPanel;  // The match's own panels.
    Part<Panel_End> panelEnd;
    Part<Panel_Report> panelReport;
    Part<Panel_EscTime> panelEscTime;
    Part<Panel_ToWatch> panelToWatch;
    Part<Panel_ToLate> panelToLate;
    Ref<UI_qMSGRecipient> recipientUI;
    Ref<UI_qMSGSender> senderUI;
    Ref<QuickMSGHelper> qMSGHelper;
    Ref<G_LevelControl> levelCon;
    Ref<Camera> cameraNow;  // By default the main camera.

    bool IsInit() const { return isInit; }

    // The anchored position of a marker over that point; `last` while the view light is off. A marker is anchored at
    // the bottom left of a "Prefabs/Hud/MarkerSpace", whose units make the reference height 1440.
    Vec2 WolrdToUIPiont(Vec3 world, Vec2 last);
    void PlaceMarker(Ref<SceneObject> marker, Vec3 world);
    float MarkerUnitsPerPixel() const;
    // The HUD's own object when no chicken has that id.
    Ref<SceneObject> SearchPlayerGO(int netId) const;
    // The other side is shown where the player's own character is, as the sign over it tells.
    bool IsOwnCharacterSeen() const;
    // The lessons have hints of their own and say nothing of the sign, so it is drawn only in the other matches, whose
    // line of advice says what it means.
    static bool ExplainsTheSign();

    void SetConBtnState(UIInput::GameState state);
    void Input_SetButtonState(UIInput::ButtonType type, bool isActive);

    void Init() override;
    void SetOwnerInfo(const std::string& name, CharType type, int netId) override;
    void SetGameEsc(MatchEscType type) override;
    void SetGameOver(MatchOverType type, GameData::LevelEnd::ClientEndInfo endInfo) override;
    void ShowDeadOrOutPanel(LevelEventType type) override;
    void SetMyEndShow(MatchOwnEnd state) override;
    void SetToLate(int reason) override;

    std::vector<Rect> CoveredRects() const override;
    void SetBlood(bool show) override;
    void SetHeartShow(bool show) override;
    void SetCKUnlink(Ref<CharacterCtrl> chicken, bool isUnlink) override;
    void SetOpenGear(int count) override;
    void SetOneEvent(LevelEventType type, const std::string& info) override;

    void ShowLmPos(float seconds) override;
    void ShowCKPos(float seconds, bool forever) override;
    void ShowCkOne(Ref<CharacterCtrl> chicken, float seconds) override;
    void ShowCkOneForever(Ref<CharacterCtrl> chicken, bool show, bool isHong) override;
    void SetGearOneShow(int gearIndex) override;
    void BoomAdd(Ref<G_BoomGroup> pile) override;

    void SetBoomEvent(Ref<SceneObject> pile, bool show) override;
    void ShowWarningOne(Ref<SceneObject> target, bool show, MatchWarningType type, CharType charType) override;
    void ShowPowerClipOne(Ref<CharacterCtrl> character, int clipId) override;
    void InitRepairOne(Ref<G_Repair> repair) override;
    Ref<SceneObject> ShowInfoOne(bool show, Ref<CharacterCtrl> character, DataUI::SInfoType type) override;
    Ref<SceneObject> ShowPlayerSkill(bool show, Ref<CharacterCtrl> character) override;
    void ResetShowInfoOne(Ref<SceneObject> label, float fill) override;
    std::vector<Rect> PanelRects() const override;

    void ResetRightButton(int slot, int state) override;
    void Right_BtnDisableState(Ref<CharacterCtrl> character, int slot, bool disabled) override;
    void SetCopySkill(const Sprite& icon) override;
    void SetSumSkillObj(Ref<G_SumSkillObj> skill) override;
    void SetSayAndVoice() override;
    void SendQuickMSG(int netId, int messageId) override;
    void RevicedQuickMSG(const MsgInfo& message) override;

    COMPONENT(UILevel, MatchHud, uiInput, uiMain, uiEvent, uiMap, uiPanel, panelEnd, panelReport, panelEscTime,
              panelToWatch, panelToLate, recipientUI, senderUI, qMSGHelper, cameraNow)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateStep() override;
    void OnDestroy() override;

private:
    bool IsOver() const;
    bool OfferToLeaveGuidedMatch();
    void PollClock();
    void PollChickens();
    void PollSceneItems();
    void PollOwnLabels();
    void OnGearOpenChance(Ref<SceneObject> gear, int index, int workers);
    void Talent_Scout_7_ShowLm(Ref<CharacterCtrl> exposed);
    // Replaces the timer of that name.
    void UndoAfter(std::string_view name, float seconds, std::function<void()> undo);

    bool isInit = false;
    bool isHunterSeen = false;  // The player is the hunter, and the chickens are shown where he is.
    float timeMax = -1;
    Ref<G_CameraRenderCtrl> cameraScript;
    Ref<UIScaler> ui_scaler;
    Ref<SceneObject> toasts;  // The shared toasts, which stand elsewhere outside a match.
    struct {
        Vec2 anchorMin, anchorMax, position;
    } toastsHome;
};
