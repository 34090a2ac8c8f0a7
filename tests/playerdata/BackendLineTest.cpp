#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/social/PD_FriendInfo.h"
#include "playerdata/social/PD_FriendReq.h"
#include "playerdata/system/PD_System.h"
#include "support/PlayerDataTest.h"

using namespace PlayerData;
using testing::ElementsAre;

namespace {

using BackendLineTest = PlayerDataTest;

TEST_F(BackendLineTest, TwoCallersOfOneOperationAreEachAnsweredOnce) {
    GoOnline();
    Ignore(GetPlayerDataReq);
    std::array<std::vector<int>, 6> answered;
    for (const int caller : {1, 2}) {
        const auto note = [&](int operation) {
            return [&, operation, caller](const auto&...) { answered.at(operation).push_back(caller); };
        };
        Player()->Net_GetPlayerData({Unowned, note(0)});
        Player()->System()->Net_GetPicture(caller, {Unowned, note(1)});
        PD_UserGoldBox::Instance()->LoadUserData({Unowned, note(2)});
        PD_UserDailyBox::Instance()->CheckDailiBoxData({}, {Unowned, note(3)});
        PD_FriendReq::Instance()->LoadFrdReqList({Unowned, note(4)});
        PD_FriendInfo::Instance()->LoadFrdDivisionInfo({caller}, {Unowned, note(5)});
    }
    WaitForTimeout();
    WaitForTimeout();
    Settle();
    for (const std::vector<int>& callers : answered) EXPECT_THAT(callers, ElementsAre(1, 2));
}

}  // namespace
