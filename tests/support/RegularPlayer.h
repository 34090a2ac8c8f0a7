#pragma once

#include "engine/core/Strings.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/PD_LoginReward.h"

// What makes an offline profile a regular player's, so that no pop-up or guide comes up when the lobby opens. The
// answers come through the profile's callbacks: take a few steps after asking.
namespace RegularPlayer {

// Takes the first-days gifts that wait today.
inline void TakeFirstDaysGifts() {
    using Record = PlayerData::PD_LoginReward::FFDLoginReward;
    const auto gifts = PlayerData::PD_LoginReward::Instance();
    const auto claim = [gifts](const Record& record) {
        for (const int day : record.GetAvailableDays()) gifts->GotFFDLoginReward(day, {});
    };
    gifts->CheckUpdate({Unowned,
                        [gifts, claim](const std::string&) {
                            gifts->LoadFFDloginReward({Unowned, claim}, false);
                        }},
                       false);
}

// Goes through every lobby guide, kept on this device as the loading screen would, so that a later start knows too.
inline void FinishGuides() {
    const auto guides = GuideHelper::Instance();
    guides->LoadSelectionGuide(ToText(PlayerData::Manager::Instance()->GetPlayerPid()), {Unowned, [](int) {}}, nullptr);
    for (int mode = 0; mode < static_cast<int>(GuideMode::Undefine); ++mode) {
        guides->SetGuideState(static_cast<GuideMode>(mode), true, true);
    }
}

}  // namespace RegularPlayer
