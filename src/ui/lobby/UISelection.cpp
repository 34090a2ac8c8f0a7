/*
 * Sets up the lobby scene and is the point through which its screens reach one another. OnCreate
 * readies the four modules and then opens home; the first frame marks the client online and shows
 * the coin bar. The module getters return parts of this component, while most panel getters go
 * through Screens::Get. ModuleChance moves the camera to suit the module it is given.
 */
#include "ui/lobby/UISelection.h"

#include "backend/DBClient.h"
#include "engine/render/Camera.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UICoin.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/UIScaler.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/lobby/character/Panel_CharLevel.h"
#include "ui/lobby/character/UIChar.h"
#include "ui/lobby/guide/GuideItem.h"
#include "ui/lobby/guide/UIBeginer.h"
#include "ui/lobby/home/Panel_LevelUp.h"
#include "ui/lobby/home/UIHitFace.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/profile/Panel_Account.h"
#include "ui/lobby/profile/Panel_PlayerName.h"
#include "ui/lobby/skins/UISkin.h"
#include "ui/lobby/store/Panel_IAPStore.h"
#include "ui/match/tutorial/Panel_ToBeginer.h"
#include "ui/rooms/Panel_GameMode.h"
#include "ui/rooms/Panel_RoomLock.h"
#include "ui/rooms/match/Panel_Match.h"
#include "ui/rooms/match/UIMatch.h"
#include "ui/rooms/showroom/MatchChar.h"

DEFINE_COMPONENT(UISelection)

namespace {

constexpr Vec3 CameraAtHome{0, 4, -25.7f};
// The select stand stands to the left of the character screen's pages.
constexpr Vec3 CameraAtChar{2.6f, 3.6f, -25.2f};

}  // namespace

void UISelection::OnCreate() {
    Guide::OnSelectionSceneBegin();
    PanelGameMode = gameModePanel;
    // ModuleChance uses tf_camera without a check, so it is set before a module is readied or
    // opened.
    tf_camera = Camera::Main()->object;

    UI_PlayerMain()->Init();
    UI_Skin()->Init();
    UI_Char()->Init();
    UI_Match()->Init();

    const Ref<DBClient> client = PlayerData::Manager::Instance()->GetDBClient();
    PlayerData::PD_UserSeasonData::Instance()->Reset(client);
    PlayerData::PD_UserSeasonData::Instance()->CheckServerDT(client);

    Require<UIScaler>()->UIControlInit();
    // Comes after the four Init calls, as it opens the main module.
    OpenHome();
    UI_PlayerMain()->Require<UIHitFace>()->Init(UI_PlayerMain());
}

void UISelection::OnFirstFrame() {
    // The client may be empty here; the coin bar is shown either way.
    if (const auto client = PlayerData::Manager::Instance()->GetDBClient()) client->SetOnline();
    const auto coins = UIControl::Instance()->UI_Coin();
    coins->SetCoinShow(true);
    coins->SetAddShow(true);
}

// The copy gets the source's parent and starts at anchored position 0, 0, wherever the source
// itself lies.
Ref<SceneObject> UISelection::CreateToChildZero(Ref<SceneObject> source) {
    const Ref<SceneObject> copy = Instantiate(source, source->Parent());
    copy->AttachTo(source->Parent());
    copy->SetAnchoredPosition({0, 0});
    return copy;
}

Ref<UIPlayerMain> UISelection::UI_PlayerMain() const {
    return mainModule;
}

Ref<UISkin> UISelection::UI_Skin() const {
    return skinModule;
}

Ref<UIChar> UISelection::UI_Char() const {
    return charModule;
}

Ref<UIMatch> UISelection::UI_Match() const {
    return matchModule;
}

Ref<MatchChar> UISelection::CharShowScript() const {
    return MatchChar::Instance();
}

// Like the panel getters below, this stores nothing: each call asks Screens::Get again, so there
// is no member to keep in step.
Ref<Panel_PlayerName> UISelection::PanelPlayerName() {
    return Screens::Get<Panel_PlayerName>();
}

Ref<Panel_LevelUp> UISelection::PanelLevelUp() {
    return Screens::Get<Panel_LevelUp>();
}

Ref<Panel_ToBeginer> UISelection::PanelToBeginer() {
    return Screens::Get<Panel_ToBeginer>();
}

Ref<Panel_Version> UISelection::PanelVersion() {
    return Screens::Get<Panel_Version>();
}

Ref<Panel_Account> UISelection::PanelAccount() {
    return Screens::Get<Panel_Account>();
}

Ref<Panel_CharLevel> UISelection::PanelCharLevel() {
    return Screens::Get<Panel_CharLevel>();
}

Ref<Panel_Match> UISelection::PanelMatch() {
    return Screens::Get<Panel_Match>();
}

Ref<Panel_RoomLock> UISelection::PanelRoomLock() {
    return Screens::Get<Panel_RoomLock>();
}

Ref<Panel_BackSele> UISelection::PanelBackSele() {
    return Screens::Get<Panel_BackSele>();
}

bool UISelection::CheakJoinRoomShow() const {
    // All four conditions must hold. While a box flow keeps isOpenBox set, no invitation is shown,
    // so such a flow has to clear it when it gives up.
    return CheakNeedAddRoom() && !isOpenBox && !isReadyMatch && !UI_PlayerMain()->Require<UIHitFace>()->IsHitFaceTime();
}

bool UISelection::CheakNeedAddRoom() const {
    // Asks less than CheakJoinRoomShow: an invitation that comes while a box is being opened can
    // still be kept.
    return !UI_Match()->IsOpen();
}

void UISelection::OpenStore(int commodityGroup) {
    Screens::Get<Panel_IAPStore>()->OpenChildPanel(commodityGroup);
}

void UISelection::ModuleChance(Ref<UIModule> module) {
    // The character and skin modules share one camera place. An empty module counts as neither and
    // gives the home view.
    const bool atStand = module && (module == Ref<UIModule>(UI_Char()) || module == Ref<UIModule>(UI_Skin()));
    tf_camera->SetPosition(atStand ? CameraAtChar : CameraAtHome);
}

bool UISelection::CheakGuideState(GuideMode mode) const {
    const Ref<UIBeginer> guides = UIBeginer::Instance();
    return guides && guides->CheakGuideState(mode);
}

void UISelection::OpenHome() {
    UI_PlayerMain()->ModuleOpen(true);
}

void UISelection::Net_SetCanMatch() {
    UI_PlayerMain()->Net_SetCanMatch();
}

void UISelection::OpenCharPicker(CharGroupType side) {
    // Opens the skin module first and then switches it to the group for the asked side.
    UI_Skin()->SkinOpen();
    UI_Skin()->GroupTypeChance(side);
}
