/*
 * Runs the loads that follow a sign-in, one for each call of RunStep. The steps share one
 * signature, and each turns its service's own kind of answer into a plain yes or no for the
 * caller, who decides what a failure means. Most go through the player's Manager; the record comes
 * first, as later steps read the player's data from it.
 */
#include "app/OnlineLoading.h"

#include "data/records/GoldBoxInfo.h"
#include "data/text/StringExtension.h"
#include "engine/core/Strings.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_IAP.h"
#include "playerdata/inventory/PD_Item.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/progress/PD_LoginReward.h"
#include "playerdata/system/PD_System.h"
#include "services/share/ShareService.h"

namespace OnlineLoading {
namespace {

using PlayerData::Manager;
using Step = void (*)(bool isNew, Callback<bool> done);

Ref<Manager> Player() {
    return Manager::Instance();
}

// For services whose answer carries no verdict that is used here: whatever arrives counts as
// success. The summoner skills, the login rewards and the bulletins end this way.
template <class... Answer>
Callback<Answer...> Worked(const Callback<bool>& done) {
    return {done.GetOwner(), [done](Answer...) { done(true); }};
}

void LoadRecord(bool, Callback<bool> done) {
    // An empty record means failure. The text that comes with it is dropped, so the caller learns
    // only that the load failed.
    const auto take = [done](const std::optional<Net_PlayerData>& record, const std::string&) { done(bool(record)); };
    Player()->Net_GetPlayerData({done.GetOwner(), take});
}

// A new account may already own skins and levels that the backend gave it; only its items are known to be none.
void LoadSkins(bool, Callback<bool> done) {
    Player()->Skin()->Net_LoadSkin(false, done);
}

// A chest's time is the server's once the skins, which the first chests hold, are known.
void LoadWornSkins(bool, Callback<bool> done) {
    StringExtension::CreatForbidWordsDec();
    *GoldBoxInfo::canOpenByDTHandler = [](const GoldBoxInfo& slot) { return DateTime::Now() >= slot.unlockDT; };
    Player()->Skin()->Net_SkinUseAll(false, done);
}

void LoadItems(bool isNew, Callback<bool> done) {
    // A new player skips the request and the step ends at once, inside this call. Callers must
    // therefore be ready for done to run before RunStep returns.
    if (isNew) return done(true);
    Player()->Item()->Net_LoadItem(done);
}

void LoadCharacterLevels(bool, Callback<bool> done) {
    Player()->CharLevel()->Net_GetCharLevel(false, done);
}

void LoadGuides(bool, Callback<bool> done) {
    const auto manager = Player();
    // A negative mask stands for failure. A mask of 0 is a valid answer and counts as success.
    const auto take = [done](int mask) { done(mask >= 0); };
    GuideHelper::Instance()->LoadSelectionGuide(ToText(manager->GetPlayerPid()), {done.GetOwner(), take},
                                                manager->GetDBClient());
}

void LoadPlayerLevel(bool, Callback<bool> done) {
    // Only the flag is passed on; the level data in the answer is not used here.
    const auto take = [done](const SummonerLevel::UserData&, bool isOk) { done(isOk); };
    Player()->Net_GetUserData({done.GetOwner(), take});
}

void LoadSummonerSkills(bool, Callback<bool> done) {
    Player()->Net_GetPlayerSkill(Worked<SummonerSkill::UserSumSkill>(done));
}

void StartStore(bool, Callback<bool> done) {
    Player()->IAP()->Net_IAPInit(true, done);
}

void StartSharing(bool, Callback<bool> done) {
    ZarnService::Social::ShareServiceMgr::Instance().InitService(ZarnService::Social::ServiceEnum::ZUV);
    // Nothing is waited for, so this step reports success as soon as InitService returns.
    done(true);
}

void CheckLoginRewards(bool, Callback<bool> done) {
    const auto rewards = PlayerData::PD_LoginReward::Instance();
    rewards->Reset(Player()->GetDBClient());
    rewards->CheckUpdate(Worked<std::string>(done), false);
}

void LoadBulletins(bool, Callback<bool> done) {
    Player()->System()->Net_GetGameBulletin(Worked<>(done));
}

// The size is written out, so keep it equal to the number of entries. With fewer entries the rest
// would be null pointers, which StepCount would still count and RunStep would call. A step's index
// is its place in this list, so moving one changes the order for the callers.
constexpr std::array<Step, 12> Steps{&LoadRecord,          &LoadSkins,    &LoadWornSkins,     &LoadItems,
                                     &LoadCharacterLevels, &LoadGuides,   &LoadPlayerLevel,   &LoadSummonerSkills,
                                     &StartStore,          &StartSharing, &CheckLoginRewards, &LoadBulletins};

}  // namespace

int StepCount() {
    return Count(Steps);
}

void RunStep(int step, bool isNewPlayer, Callback<bool> done) {
    // The index is checked: one outside the list throws std::out_of_range before done is used.
    Steps.at(step)(isNewPlayer, std::move(done));
}

}  // namespace OnlineLoading
