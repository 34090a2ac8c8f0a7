// Setting the HUD up, placing its markers, and the poll.

#include "ui/match/UILevel.h"

#include "data/GManager.h"
#include "data/tables/DataChar.h"
#include "data/text/TextKeys.h"
#include "engine/render/Graphics.h"
#include "engine/widgets/Canvas.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/G_CameraRenderCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneDoor.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_SceneObs.h"
#include "ui/framework/UICoin.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/UIScaler.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/match/QuickMSGHelper.h"
#include "ui/match/UIEvent.h"
#include "ui/match/UIMain.h"
#include "ui/match/UIMap.h"
#include "ui/match/tutorial/guide/G_GuideShowInfoCtrl.h"
#include "ui/rooms/Panel_End.h"
#include "ui/rooms/overlays/Panel_EscTime.h"
#include "ui/rooms/overlays/Panel_Report.h"
#include "ui/rooms/overlays/Panel_ToWatch.h"
#include "ui/rooms/overlays/UI_qMSGRecipient.h"
#include "ui/rooms/overlays/UI_qMSGSender.h"

DEFINE_COMPONENT(UILevel)

namespace {
// Height of the marker space in its own units; MarkerUnitsPerPixel() turns screen pixels into
// these units with it.
constexpr float MarkerSpaceHeight = 1440;
constexpr float ToastsBelowThePlayer = -170;
constexpr std::array<uint8_t, 5> PhraseIds{0, 1, 2, 3, 4};
}  // namespace

// A camera that is already set is kept and the main camera only fills an empty reference; this
// must happen before the camera script is fetched from it. The level control stored here is what
// OnFirstFrame() subscribes to.
void UILevel::OnCreate() {
    panelEnd->OnReport.Add(panelReport.Get(), &Panel_Report::PanelShow);
    ui_scaler = Require<UIScaler>();

    levelCon = G_LevelControl::Instance();
    if (!cameraNow) cameraNow = Camera::Main();
    cameraScript = cameraNow->Require<G_CameraRenderCtrl>();
}

void UILevel::OnFirstFrame() {
    levelCon->OnGearOpenChance.Add(this, &UILevel::OnGearOpenChance);
    // Ready for the result screen, but out of view.
    UICoin::Instance()->SetCoinShow(true);
    UICoin::Instance()->SetCoinNotUp(false);
    // The back key closes the overview map before it asks whether to leave.
    UIControl::Instance()->SetBareScene(this, [this] { return uiInput->CloseMap() || OfferToLeaveGuidedMatch(); });
    // Toasts rise from below the player, clear of its name and of the markers over its head.
    // They are measured from the middle of the screen, where the camera keeps the player, whatever their usual anchor.
    if ((toasts = UIControl::Instance()->object->Find("PanelDelay/Result"))) {
        // The usual anchors and position are saved before they are changed, since OnDestroy() puts
        // them back. Saved afterwards, they would be the match's own placement. The sideways
        // offset is kept and only the height is replaced.
        toastsHome = {toasts->AnchorMin(), toasts->AnchorMax(), toasts->AnchoredPosition()};
        toasts->SetAnchors(Vec2{0.5f}, Vec2{0.5f});
        toasts->SetAnchoredPosition({toastsHome.position.x, ToastsBelowThePlayer});
    }
    // The result screen and the other panels that the match opens later, drawn ahead over the next pictures.
    if (const Ref<Canvas> canvas = Widgets::RootCanvas(object)) {
        // The canvas object and its scale factor are captured by value now, so the prepared call
        // works with the scale of this first frame.
        Graphics::Prepare({this, [this, root = canvas->object, scale = canvas->ScaleFactor()] {
                               Widgets::PrepareToShow(this, root, scale);
                           }});
    }
}

// Quitting the game would lose the guided first match, and the lobby would ask for it again at the next start: there
// the back key offers to end the match instead, which counts what was caught and goes on to the result screen and the
// lobby as any finished match does.
bool UILevel::OfferToLeaveGuidedMatch() {
    // False means that nothing was offered: the match is not the guided one, there is no level
    // control, or play is not running. The null test has to precede the read of gameState.
    if (!GameData::GManager::Instance().isGuideGame || !levelCon ||
        levelCon->gameState != G_LevelControl::GameState::game)
        return false;
    PopWindow_Comfire::GetWindow()->BeginPresent(
        Tr(Txt::string_guide_match_leave),
        {this,
         [this](bool leave) {
             // The answer comes later, and the match may have ended behind the dialog meanwhile.
             // Without this second test a match that is already over would be ended again.
             if (leave && levelCon->gameState == G_LevelControl::GameState::game)
                 levelCon->SetGameOver(G_LevelControl::OverType::local);
         }},
        object);
    // The key counts as handled once the dialog is up, whatever the player then answers.
    return true;
}

// The cluster of the skill buttons, with the gaps between them, the strip of the clock and the names, and the chickens'
// plates below it.
std::vector<Rect> UILevel::CoveredRects() const {
    std::vector<Rect> covered;
    // Null and inactive widgets are skipped here, so the results of Find() can be passed in
    // unchecked.
    const auto add = [&covered](Ref<SceneObject> widget) {
        if (widget && widget->ActiveInHierarchy()) covered.push_back(Widgets::ScreenRect(widget));
    };
    // The bounds start inside out, so the first active button sets both corners and later ones
    // only widen them. Buttons at (100, 50) to (180, 130) and (200, 90) to (280, 170) give one
    // rectangle from (100, 50) of size 180 by 120. With no active button low.x stays above high.x
    // and the test after the loop adds nothing.
    Vec2 low{INFINITY}, high{-INFINITY};
    for (int slot = 0; slot < 4; ++slot) {
        const Ref<SceneObject> button = uiInput->SkillButtonAt(slot);
        if (!button || !button->ActiveInHierarchy()) continue;
        const Rect rect = Widgets::ScreenRect(button);
        low = glm::min(low, rect.min);
        high = glm::max(high, rect.Max());
    }
    if (low.x <= high.x) covered.push_back({low, high - low});
    if (const Ref<SceneObject> top = uiMain->object->Find("Show")) {
        add(top->Find("Time"));
        const Ref<SceneObject> slots = top->Find("List_CK");
        for (const Ref<SceneObject> slot : slots ? slots->Children() : std::vector<Ref<SceneObject>>{}) {
            add(slot->Find("Plate"));
            add(slot->Find("Icon2"));
        }
    }
    // The line of advice and the lesson's hints lie across the bottom, where the opponent whom they speak of may be.
    add(object->Find("Show/Prompt/Line"));
    if (const Ref<G_GuideShowInfoCtrl> hints = Scene::Find<G_GuideShowInfoCtrl>()) {
        // A box that has faded to zero covers nothing, even if its object is still active.
        if (const Ref<CanvasGroup> box = hints->ImageBackGround; box && box->alpha > 0) add(box->object);
    }
    return covered;
}

// The toasts are shared and outlive the match, so they go back to where OnFirstFrame() found them.
// If they were not found there, nothing was moved.
void UILevel::OnDestroy() {
    if (!toasts) return;
    toasts->SetAnchors(toastsHome.anchorMin, toastsHome.anchorMax);
    toasts->SetAnchoredPosition(toastsHome.position);
}

// The message helper gets the player's id before it is handed to the recipient and the sender. The
// recipient looks players up through SearchPlayerGO(), which answers with the HUD's own object for
// the hunter or an unknown id.
void UILevel::SetOwnerInfo(const std::string& name, CharType type, int netId) {
    uiMain->InitMyInfo(name, type);
    uiInput->SetRightButton(type);

    const bool isHunter = DataChar::Instance().GetGroup(type) == CharGroupType::lm;
    qMSGHelper->Init(netId);
    recipientUI->Init(qMSGHelper, isHunter, [this](int id) { return SearchPlayerGO(id); });
    senderUI->Init(PhraseIds, qMSGHelper, isHunter);
}

// Needs the level control's chickens and hunter, and RelateMC, to be set already. The map appends
// a marker for each chicken, so walking ckCtrl in order gives the top bar, the map and the polls
// the same index for the same chicken; a second call would append the markers again.
void UILevel::Init() {
    for (int index = 0; const Ref<CharacterCtrl> chicken : levelCon->ckCtrl) {
        uiMain->InitCKOne(index++, chicken->pName, chicken->charType);
        uiMap->InitCKOne(chicken->pName, chicken->charType, chicken == RelateMC);
    }
    const Ref<CharacterCtrl> hunter = levelCon->lmCtrl;
    uiMap->InitLMOne(hunter->pName, hunter->charType, hunter == RelateMC);
    // Set last, because OnLateStep() polls nothing until the slots and markers exist.
    isInit = true;
}

Vec2 UILevel::WolrdToUIPiont(Vec3 world, Vec2 last) {
    const Ref<Light> viewLight = cameraScript->ViewLight;
    if (!viewLight || !viewLight->Enabled()) return last;
    // The depth is dropped and pixels become marker units: at 2 units per pixel, the screen point
    // (640, 360) gives (1280, 720).
    return Vec2{cameraNow->WorldToScreen(world)} * MarkerUnitsPerPixel();
}

float UILevel::MarkerUnitsPerPixel() const {
    // With a screenSize.y of 720 and a realScaler of 1, this is 1440 / 720 = 2 units per pixel.
    return Hud::Ratio(MarkerSpaceHeight, ui_scaler->screenSize.y) * ui_scaler->realScaler;
}

void UILevel::PlaceMarker(Ref<SceneObject> marker, Vec3 world) {
    // The marker's present position goes in as the fallback, so the marker stays put while the
    // view light is off.
    marker->SetAnchoredPosition(WolrdToUIPiont(world, marker->AnchoredPosition()));
}

std::vector<Rect> UILevel::PanelRects() const {
    return uiEvent->PanelRects();
}

Ref<SceneObject> UILevel::SearchPlayerGO(int netId) const {
    const Ref<CharacterCtrl> player = levelCon->FindPlayerByNetID(netId);
    return player && player->IsChicken() ? player->object : object;
}

bool UILevel::ExplainsTheSign() {
    const auto& settings = GameData::GManager::Instance();
    return settings.runType != GameRunType::learn && !settings.isGuideGame;
}

bool UILevel::IsOwnCharacterSeen() const {
    // For a chicken the answer is as old as the map's last Refresh(), which works it out; the
    // hunter has a flag of its own.
    return RelateMC && (RelateMC->IsChicken() ? uiMap->IsOwnSeen() : isHunterSeen);
}

// The polls come before the two refreshes: PollChickens() stores the reveal states that the map's
// Refresh() reads, and that in turn sends warnings to uiEvent before its own refresh. Another
// order would show them a frame late.
void UILevel::OnLateStep() {
    if (!isInit) return;
    PollClock();
    PollChickens();
    PollSceneItems();
    if (RelateMC->IsChicken()) PollOwnLabels();
    if (uiMap->IsShow() && levelCon->lmCtrl) uiMap->ShowLMOne(levelCon->lmCtrl->object);
    uiMap->Refresh();
    uiEvent->Refresh();
}

void UILevel::PollClock() {
    const G_LevelControl& level = *levelCon;
    // -1 means not taken yet. The length is read at the first poll and then kept as the whole of
    // which the clock shows a share.
    if (timeMax == -1) timeMax = level.gameTimeMax;
    uiMain->SetGameTime(level.gameTime, timeMax);
    uiMap->SetGameTime(level.gameTime);
    // Clamped at zero because UIMain keeps -1 for a hidden countdown; -1.5 seconds would truncate
    // to that same value.
    uiMain->SetOneVSTime(level.isOneVS && !level.DoorIsOpen(), std::max(TruncateToInt(level.oneVSTime), 0));
}

void UILevel::PollChickens() {
    for (int index = 0; index < Count(levelCon->ckCtrl); ++index) {
        const CharacterCtrl* chicken = levelCon->ckCtrl[index].Get();
        // A missing chicken is skipped without closing the gap, so the others keep their slots.
        if (!chicken) continue;
        const auto status = Hud::ChickenStatus::Of(*chicken);
        // A normal state with the number 0 is a chicken that is down.
        const bool isDown = status == Hud::ChickenStatus{DataUI::CKState::normal, 0};
        uiMain->SetCKOneState(index, status);
        // The map takes -1 for hooked, 1 for down and 0 for neither. Anything but 0 makes the
        // marker visible to a hunter, even when no skill reveals the chicken.
        uiMap->StateShowCk(index, status.state == DataUI::CKState::hook ? -1 : int{isDown});
        if (uiMap->IsShow()) uiMap->ShowCKOne(index, Hud::BodyOf(*chicken), status);
    }
}

void UILevel::PollSceneItems() {
    const G_LevelControl& level = *levelCon;
    UIEvent& labels = *uiEvent;
    const bool isMapOpen = uiMap->IsShow();

    for (int index = 0; index < Count(level.list_gear); ++index) {
        const G_SceneGear& gear = *level.list_gear[index].gear;
        const float hp = level.list_gear[index].hp;
        // The label gets a share of the full hit points, never below 0; the map gets the raw value
        // and treats 0 or less as open.
        labels.ShowGearOne(index, gear.localPlayerIsIn, gear.object, std::max(hp, 0.0f) / G_LevelControl::FullHp);
        if (isMapOpen) uiMap->ShowGearOne(index, gear.object, hp);
    }
    for (int index = 0; index < Count(level.list_door); ++index) {
        const G_SceneDoor& door = *level.list_door[index].door;
        const bool isOpen = level.list_door[index].hp <= 0;
        labels.ShowDoorOne(index, door.localPlayerIsIn, door.object, isOpen);
        if (isMapOpen) uiMap->ShowDoorOne(index, door.object, isOpen);
    }
    // Obstacles are polled only for an engineer above level 3: level 3 leaves here, level 4 goes
    // on. Anything for all characters belongs above this line.
    if (RelateMC->charType != CharType::engineer || RelateMC->charLevel <= 3) return;
    for (int index = 0; index < Count(level.list_obs); ++index) {
        const auto& [obstacle, hp] = level.list_obs[index];
        // The call is also made while the obstacle has hit points left, with false, so that a
        // marker shown earlier goes away again.
        labels.ShowObsRepairOne(index, obstacle->object, hp <= 0);
        if (isMapOpen) uiMap->ShowObsRepairOne(index, obstacle->object, hp <= 0);
    }
}

// Runs each frame for a chicken player and passes false as well as true, so a label disappears in
// the frame after its condition ends.
void UILevel::PollOwnLabels() {
    using enum DataUI::SInfoType;
    const CharacterCtrl& me = *RelateMC;
    const auto show = [this](DataUI::SInfoType type, bool isShown) { uiEvent->ShowInfoOne(isShown, RelateMC, type); };

    // The box wins when the chicken is in a box and in grass at once.
    uiMain->SetHiding(me.childBox ? UIMain::Hiding::box : me.isInGrass ? UIMain::Hiding::grass : UIMain::Hiding::none);
    show(hook, me.beHonged);
    show(helping, me.isHelp == CharacterCtrl::Confirmed);
    show(beHelp, me.otherHelpMe);
    show(beCure, me.otherCureMe);
    // The copy character is polled for the labels of both the cure and the engineer.
    const bool isCopy = me.charType == CharType::copy;
    if (isCopy || me.charType == CharType::cure) show(curing, me.isCuring == CharacterCtrl::Confirmed);
    if (isCopy || me.charType == CharType::engineer) {
        show(superOpen, me.isSuperOpen);
        show(repair, me.cIsRepair == CharacterCtrl::Confirmed);
    }
}
