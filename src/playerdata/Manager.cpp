/*
 * Creates the nine holders that share the manager's object, finds out whether there is a backend
 * client, and brings the player data to a fresh state for that path. Creation adds the holders and
 * then resets. A reset clears the record and the flags, hands the client round and, without a
 * client, runs the local loads at once. Later loads go through the progression holders, whose
 * answers set the ready flags here. The box rules are read once and survive further resets.
 */
#include "playerdata/Manager.h"

#include "engine/storage/Prefs.h"

#include "engine/core/AppStatic.h"

#include "backend/DBClient.h"
#include "data/goods/GoodsHelper.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Xml.h"
#include "playerdata/LastData.h"
#include "playerdata/boxes/BoxUse.h"
#include "playerdata/boxes/PD_ADBox.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_IAP.h"
#include "playerdata/inventory/PD_Item.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/progress/PD_MinerData.h"
#include "playerdata/progress/PD_UserDailiQuest.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/progress/PD_UserSumSkill.h"
#include "playerdata/social/PD_Mail.h"
#include "playerdata/system/PD_Net.h"
#include "playerdata/system/PD_Option.h"
#include "playerdata/system/PD_System.h"

namespace PlayerData {

DEFINE_COMPONENT(Manager)

Manager::Manager() = default;
// Defined here, where BoxUse is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
Manager::~Manager() = default;

// The first call may create the manager, and then a whole reset runs inside it.
Ref<Manager> Manager::Instance() {
    return Scene::FindOrCreate<Manager>("PD_Manager");
}

namespace {
AppStatic<bool> takesTestDevice;
}  // namespace

void Manager::TakeTestDevice() {
    *takesTestDevice = true;
}

void Manager::OnCreate() {
    // Has to come before anything asks for the account id, because GetDeviceId builds the id once
    // and keeps it.
    if (*takesTestDevice) testDeviceAdd = Prefs::GetString(TestDeviceKey);
    charLevel = object->Add<PD_Char>();
    skin = object->Add<PD_Skin>();
    powerClip = object->Add<PD_PowerClip>();
    item = object->Add<PD_Item>();
    adBox = object->Add<PD_ADBox>();
    mail = object->Add<PD_Mail>();
    system = object->Add<PD_System>();
    option = object->Add<PD_Option>();
    iap = object->Add<PD_IAP>();
    ResetPDManager();
}

void Manager::ResetPDManager() {
    // Comes first, because each sub-holder's Init below takes its client from GetDBClient.
    client = Scene::Find<DBClient>();
    pData = {};
    userDataInit = playerSkillInit = weekInit = false;
    GetBoxManager();

    const Ref<SubHolder> subHolders[] = {charLevel, skin, powerClip, item, adBox, mail, system, option, iap};
    for (const Ref<SubHolder> holder : subHolders) holder->Init();
    PD_Net::Instance()->Init(this);

    PD_UserSumSkill::Instance()->Reset(client);
    PD_UserSumLevel::Instance()->Reset(client);
    PD_UserDailiQuest::Instance()->Reset(client);
    PD_UserSeasonData::Instance()->Reset(client);
    PD_MinerData::Instance()->Reset(client);
    // Online the loading scene drives the loads, one after another.
    if (!client) LoadEverythingLocally();

    // The handler looks the manager up at each purchase instead of capturing this one, so it does
    // not depend on how long this object lives.
    const Ref<GoodsHelper> goods = GoodsHelper::Instance();
    goods->Init();
    *GoodsHelper::excuteBudgetHandler = [](const auto& budget) { return Instance()->BuyBudgetLocal(budget); };
    goods->Reset(client);

    PD_UserDailyBox::Instance()->UseServerData(bool(client));
    if (const auto chests = Scene::FindCached<PD_UserGoldBox>()) chests->UseServerData(bool(client));
}

// Needs the holders to be initialised already. The callbacks are empty, so the outcome shows only
// in the records and the flags. The week record is not among these loads, which leaves weekInit
// false until Net_GetWeekData is called.
void Manager::LoadEverythingLocally() {
    Net_GetPlayerData({});
    skin->Net_LoadSkin(false, {});
    skin->Net_SkinUseAll(false, {});
    item->Net_LoadItem({});
    charLevel->Net_GetCharLevel(false, {});
    Net_GetUserData({});
    Net_GetPlayerSkill({});
    iap->Net_IAPInit(false, {});
}

BoxUse& Manager::GetBoxManager() {
    if (!boxManager) {
        boxManager = std::make_unique<BoxUse>();
        boxManager->ReadBoxXml(XmlNode::Load("AssetData/BoxConfig1"));
    }
    return *boxManager;
}

std::string Manager::GetDeviceId(bool mustDevice) {
    // A device id of A1 with the suffix -b gives djA1-b.
    if (deviceId.empty()) deviceId = "dj" + Device::Id() + testDeviceAdd;
    const LastData::LoginInfo& login = LastData::Instance()->zuvLogin;
    return mustDevice || login.state != LastData::LoginState::ok ? deviceId : login.account;
}

const SummonerLevel::UserData& Manager::UserData() const {
    return PD_UserSumLevel::Instance()->PlayerData();
}

const SummonerSkill::UserSumSkill& Manager::PlayerSkill() const {
    return PD_UserSumSkill::Instance()->UserData();
}

const DailiQuest::UserDailiQuest& Manager::WeekData() const {
    return PD_UserDailiQuest::Instance()->UserData();
}

void Manager::Net_GetUserData(Callback<SummonerLevel::UserData, bool> done, bool forceLoad) {
    // The flag is down while the load runs and stays down if it fails. On success it is set before
    // the event and the callback, so both already see it.
    userDataInit = false;
    const auto take = [this, done](const SummonerLevel::UserData& record, const std::string& result) {
        const bool isOk = result == Result::Ok;
        if (isOk) {
            userDataInit = true;
            OnUserDataChance();
        }
        done(record, isOk);
    };
    PD_UserSumLevel::Instance()->LoadUserData({this, take}, forceLoad);
}

void Manager::Net_GetPlayerSkill(Callback<SummonerSkill::UserSumSkill> done) {
    playerSkillInit = false;
    const auto take = [this, done](const SummonerSkill::UserSumSkill& record) {
        // This answer carries no result text, so its arrival alone counts as loaded.
        playerSkillInit = true;
        done(record);
    };
    PD_UserSumSkill::Instance()->LoadUserData({this, take}, false);
}

void Manager::Net_GetWeekData() {
    weekInit = false;
    const auto take = [this](const std::string& result, const DailiQuest::UserDailiQuest&) {
        if (result == Result::Ok) weekInit = true;
    };
    PD_UserDailiQuest::Instance()->LoadUserData({this, take}, false);
}

void Manager::Net_AddPlayerExp(int exp, Callback<int, bool> done) {
    const auto answer = [done](const SummonerLevel::UserData& record, const std::string& result) {
        const bool isOk = result == Result::Ok;
        done(isOk ? record.level : -1, isOk);
    };
    PD_UserSumLevel::Instance()->AddExp(exp, {this, answer});
}

}  // namespace PlayerData
