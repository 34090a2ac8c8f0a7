/*
 * Runs the offline loading steps, either one at a time through RunStep or in a row through RunAll.
 * Each step takes a callback and calls it, or hands it on, to mark its end. The rules come first
 * and the profile second, before the guides that are looked up by the player's id.
 */
#include "app/LocalLoading.h"

#include "data/records/GoldBoxInfo.h"
#include "data/text/StringExtension.h"
#include "engine/core/Strings.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/PD_LoginReward.h"

namespace LocalLoading {
namespace {

using PlayerData::Manager;

// Takes any answer as the end of the step.
template <class... Answer>
Callback<Answer...> Then(const Callback<>& done) {
    // Keeps the owner of the wrapped callback, so that the wrapper is tied to the same object.
    return {done.GetOwner(), [done](Answer...) { done(); }};
}

void PrepareRules(Callback<> done) {
    StringExtension::CreatForbidWordsDec();
    *GoldBoxInfo::canOpenByDTHandler = [](const GoldBoxInfo& slot) { return DateTime::Now() >= slot.unlockDT; };
    done();
}

// Offline the manager reads the characters, skins, items and levels as it is made.
void LoadProfile(Callback<> done) {
    Manager::Instance()->Net_GetPlayerData(Then<std::optional<Net_PlayerData>, std::string>(done));
}

void LoadGuides(Callback<> done) {
    const auto manager = Manager::Instance();
    GuideHelper::Instance()->LoadSelectionGuide(ToText(manager->GetPlayerPid()), Then<int>(done),
                                                manager->GetDBClient());
}

void CheckLoginRewards(Callback<> done) {
    const auto rewards = PlayerData::PD_LoginReward::Instance();
    // Reset hands over the client before CheckUpdate is called.
    rewards->Reset(Manager::Instance()->GetDBClient());
    rewards->CheckUpdate(Then<std::string>(done), false);
}

constexpr std::array Steps{&PrepareRules, &LoadProfile, &LoadGuides, &CheckLoginRewards};

}  // namespace

int StepCount() {
    return Count(Steps);
}

void RunStep(int step, Callback<> done) {
    // An index outside 0 to StepCount() - 1 throws std::out_of_range.
    Steps.at(step)(std::move(done));
}

void RunAll() {
    // The steps get an empty callback, and PrepareRules calls it at once, so calling an empty
    // Callback must stay harmless.
    for (const auto step : Steps) step({});
}

}  // namespace LocalLoading
