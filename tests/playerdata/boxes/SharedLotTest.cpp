#include "playerdata/boxes/PD_ADBox.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "support/PlayerDataTest.h"

namespace {

using PlayerData::PD_UserDailyBox;
using Rewards = std::vector<BoxClipInfo>;

class SharedLotTest : public PlayerDataTest {};

// The ad box and the daily box's bonus draw through the one backend operation. Asked together of a silent server, each
// hears its failure once, both when the first has waited its time out, and the ad box's next draw still goes out.
TEST_F(SharedLotTest, TwoHoldersThatDrawAtOnceEachHearOnce) {
    GoOnline();
    Ignore(LotteryReq);
    Answers<Rewards> adBox;
    Answers<Rewards, std::string> bonus;
    Player()->AdBox()->Net_GetSkinBox(6, adBox);
    PD_UserDailyBox::Instance()->GetADBonus(0, bonus);
    Wait(16);
    EXPECT_EQ(adBox.all.size(), 1u);
    EXPECT_EQ(bonus.all.size(), 1u);
    Wait(15);
    EXPECT_EQ(adBox.all.size(), 1u);
    EXPECT_EQ(bonus.all.size(), 1u);

    peer.ForgetReceived();
    Player()->AdBox()->Net_GetSkinBox(6, adBox);
    Wait(1);
    EXPECT_EQ(peer.Payloads(LotteryReq).size(), 1u);
    Wait(15);
    EXPECT_EQ(adBox.all.size(), 2u);
}

}  // namespace
