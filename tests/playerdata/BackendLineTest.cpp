/*
 * Runs player-data requests against a scripted peer whose answers are set by each test, and checks
 * what callers hear when the link fails or no answer comes. One test drops the connection and asks
 * during the new sign-in; the other lets two callers overlap on six operations and wait out their
 * time-outs.
 */
#include <chrono>
#include <thread>

#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/social/PD_FriendInfo.h"
#include "playerdata/social/PD_FriendReq.h"
#include "playerdata/system/PD_System.h"
#include "support/DeadLink.h"
#include "support/PlayerDataTest.h"

using namespace PlayerData;
using testing::ElementsAre;

namespace {

using BackendLineTest = WithDeadLink<PlayerDataTest>;

// A request asked while a lost link is found again waits for the new sign-in: sent before it, it would reach a backend
// that cannot tell whose it is, and be left unanswered.
TEST_F(BackendLineTest, ARequestAskedWhileALostLinkIsFoundAgainWaitsForTheNewSignIn) {
    GoOnline();
    SignInFirst();
    Serve(SignUpReq, "ok");
    Serve(GetPlayerDataReq, Utf8("PID=7\nAccount=dj1\nPName=Ann\nCoin=640\n"));
    // Taken before the drop, so the last comparison counts only the relink that this drop causes.
    const int relinks = PD_Net::Relinks();
    peer.DropConnection();
    // Stops waiting as soon as the sign-in is under way, so the request below is asked before it
    // has finished.
    ASSERT_TRUE(WaitUntil([] { return PD_Net::IsSigningInAnew(); }, 5));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // The new link connects, as within a window's frame.
    Answers<std::optional<Net_PlayerData>, std::string> loaded;
    Player()->Net_GetPlayerData(loaded);
    ASSERT_TRUE(WaitUntil([&] { return !loaded.all.empty(); }, 20));
    EXPECT_EQ(loaded.Only<1>(), "net");
    EXPECT_EQ(Player()->GetCoin(), 640);
    EXPECT_EQ(PD_Net::Relinks(), relinks + 1);
    EXPECT_THAT(peer.UnsignedFrames(), testing::IsEmpty());
}

TEST_F(BackendLineTest, TwoCallersOfOneOperationAreEachAnsweredOnce) {
    GoOnline();
    Ignore(GetPlayerDataReq);
    std::array<std::vector<int>, 6> answered;
    for (const int caller : {1, 2}) {
        const auto note = [&](int operation) {
            // The operation and caller are copied because both are gone by the time an answer
            // comes; only the outer list is held by reference.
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
    // The second wait leaves time for a request that goes out only after the first caller's has
    // failed.
    WaitForTimeout();
    Settle();
    // A lost answer (1), a doubled one (1, 1, 2) or a swapped order (2, 1) would each fail here.
    for (const std::vector<int>& callers : answered) EXPECT_THAT(callers, ElementsAre(1, 2));
}

}  // namespace
