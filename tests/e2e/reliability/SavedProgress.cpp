/*
 * Turns the player data held in memory into one line of text for each save file, so that two
 * moments of the game can be compared file by file. LoadAllProgress makes the data singletons read
 * their state and notes the size of the face picture; CurrentProgress afterwards formats what they
 * hold. The picture itself is not kept: its size in facePictureSize is what passes between the
 * two, so that line is as fresh as the last LoadAllProgress.
 */
#include "e2e/reliability/SavedProgress.h"

#include <fmt/ranges.h>

#include "engine/platform/Device.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/Manager.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/progress/PD_LoginReward.h"
#include "playerdata/progress/PD_MinerData.h"
#include "playerdata/progress/PD_UserDailiQuest.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/progress/PD_UserSumSkill.h"
#include "playerdata/system/PD_FaceImage.h"

using namespace PlayerData;

namespace {

std::string ProfileLine() {
    const Ref<Manager> player = Manager::Instance();
    const std::string& name = player->GetPlayerName();
    // A name equal to the device id counts as no name and is written as empty.
    return fmt::format("name {} coins {} rubies {} tutorial {} guided {}", name == player->GetDeviceId() ? "" : name,
                       player->GetCoin(), player->GetGold(), player->GetTutorialProgress(),
                       GuideHelper::Instance()->IsGuideComplete(GuideMode::LmMatch));
}

std::string QuestsLine() {
    std::string line;
    // No quests give an empty line, since the text is built from the pairs alone.
    for (const auto& [quest, progress] : PD_UserDailiQuest::Instance()->UserData().questProcess) {
        line += fmt::format("{}:{} ", quest, progress);
    }
    return line;
}

// The bulletin's picture, which the lobby keeps once the backend has sent it.
constexpr int FacePicture = 0;
// Empty before the first load and also when no picture could be loaded; PictureLine writes "none"
// for both.
std::optional<Vec2i> facePictureSize;

std::string PictureLine() {
    return facePictureSize ? fmt::format("picture {}x{}", facePictureSize->x, facePictureSize->y) : "none";
}

}  // namespace

void LoadAllProgress() {
    const TexturePtr picture = PD_FaceImage::LoadLocalImage(FacePicture, PD_FaceImage::FileType::face);
    // Assigned in both cases, so a picture that has gone since an earlier load does not leave its
    // old size behind.
    facePictureSize = picture ? std::optional{picture->Size()} : std::nullopt;
    PD_UserSumLevel::Instance()->LoadUserData({}, false);
    PD_UserSumSkill::Instance()->LoadUserData({}, false);
    PD_UserDailiQuest::Instance()->LoadUserData({}, false);
    PD_MinerData::Instance()->LoadUserData({}, false);
    PD_LoginReward::Instance()->LoadFFDloginReward({}, false);
    PD_LoginReward::Instance()->LoadTimeLoginReward({}, false);
    PD_UserGoldBox::Instance()->LoadUserData({});
    PD_UserDailyBox::Instance()->CheckDailiBoxData({}, {});
}

SavedProgress CurrentProgress() {
    const auto& level = PD_UserSumLevel::Instance()->PlayerData();
    const auto& skills = PD_UserSumSkill::Instance()->UserData();
    const auto& calendar = PD_LoginReward::Instance()->FFDData();
    // The line for goldBox.txt reads the first entry of allBox, so there must be at least one by
    // now.
    const auto& chests = PD_UserGoldBox::Instance()->UserData();
    const auto& dailyBoxes = PD_UserDailyBox::Instance()->UserData();
    // The device id stands under two names because two files hold it, and a difference in either
    // can then be told apart.
    return {
        {"prefs.txt", ProfileLine()},
        {"device-id.txt", Device::Id()},
        {"device-id-copy.txt", Device::Id()},
        {"SummonerLevel.txt", fmt::format("level {} exp {} claimed {}", level.level, level.exp, level.gotRewards)},
        {"UserSumSkill.txt", fmt::format("learnt {} worn {}", skills.lerndSkill, skills.selectSkillTree)},
        {"UserDailiQuest.txt", QuestsLine()},
        {"UserMinerData.txt", fmt::format("worker {}", PD_MinerData::Instance()->UserData().charType)},
        {"FFDLoginReward.txt", fmt::format("days {} claimed {}", calendar.loginDays, calendar.rewardDays)},
        {"goldBox.txt", fmt::format("won {} first {}", chests.gotBoxSum, chests.allBox.front().boxType)},
        {"dailiBox.txt", fmt::format("won {} held {}", dailyBoxes.gotBoxSum, dailyBoxes.mDailiBoxs)},
        {"FaceImage/FaceImage_0.png", PictureLine()},
    };
}
