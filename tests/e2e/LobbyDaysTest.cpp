#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/Launch.h"
#include "data/records/UserGoldBox.h"
#include "engine/core/Strings.h"
#include "engine/storage/DataFolder.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/Manager.h"
#include "playerdata/boxes/BoxUse.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/progress/PD_LoginReward.h"
#include "support/DriveTest.h"
#include "support/LayoutCheck.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/boxes/Panel_DailiBox.h"
#include "ui/lobby/boxes/Panel_GoldBox.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/home/UIHitFace.h"

namespace {

struct Visitor {
    const char* locale;
    Vec2i size;
};

class LobbyDays : public DriveTest, public testing::WithParamInterface<Visitor> {
protected:
    // Plays the script's lines up to the one that starts with `until`, and checks the layout of every picture.
    void Play(const std::string& file, std::string_view until = {}) {
        std::ifstream script{std::filesystem::path{HENHOUSE_E2E_SCRIPTS} / file};
        ASSERT_TRUE(script) << file;
        for (std::string line; std::getline(script, line);) {
            if (!until.empty() && line.starts_with(until)) return;
            SCOPED_TRACE(line);
            if (line.starts_with("shot ")) {
                EXPECT_TRUE(LayoutIsSound());
            } else {
                Drive(line);
            }
        }
    }

    // A later start of the game, that many days on.
    void ComeBack(int days) {
        Restart();
        Drive(Format("later {0}", days * 24));
        StartGame("frist");
    }

    static Ref<PlayerData::Manager> Player() { return PlayerData::Manager::Instance(); }

    // The first-days gifts that could be claimed now.
    static std::vector<int> OpenDays() {
        std::vector<int> days;
        PlayerData::PD_LoginReward::Instance()->LoadFFDloginReward(
            {Unowned,
             [&days](const PlayerData::PD_LoginReward::FFDLoginReward& record) { days = record.GetAvailableDays(); }},
            false);
        return days;
    }
};

// The first day as a newcomer plays it, up to the second match: the guide leads into the guided first match and
// through the first chest. Then a visit on each of the next two days claims that day's gift, and the entry goes by
// with nothing left waiting; a second start on the same day finds the gift claimed and books nothing twice.
TEST_P(LobbyDays, TheGuidesLeadTheFirstDayAndEachLaterDayHasItsGift) {
    options.language = GetParam().locale;
    options.screenSize = GetParam().size;
    Restart();
    StartGame("frist");
    Play("first-run.script", "# As a chicken");
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::LmMatch));
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::OpenBox0));
    EXPECT_EQ(Player()->GetCoin(), 1430);

    ComeBack(1);
    const int rubies = Player()->GetGold();
    Play("lobby-days/next-day.script");
    EXPECT_EQ(Player()->GetGold(), rubies + 30) << "the second day's gift";
    EXPECT_THAT(OpenDays(), testing::IsEmpty());
    ASSERT_TRUE(WaitUntil([] { return !UIHitFace::Instance()->IsHitFaceTime(); }, 3)) << "the entry waits on nothing";

    ComeBack(1);
    Drive("wait 1\ntap Btn_Start\nwait-scene selection 60\nwait 2");
    EXPECT_TRUE(WaitUntil([] { return !UIHitFace::Instance()->IsHitFaceTime(); }, 3)) << "nothing more on this day";
    Drive("expect-none PanelFFDLoginReward");
    EXPECT_EQ(Player()->GetGold(), rubies + 30);

    ComeBack(2);
    Play("lobby-days/next-day.script");
    EXPECT_THAT(OpenDays(), testing::IsEmpty()) << "the third day's gift is claimed";
    EXPECT_TRUE(WaitUntil([] { return !UIHitFace::Instance()->IsHitFaceTime(); }, 3));
}

// A player killed at some frame while the day's gift is claimed and revealed: the next start finds the gift either
// still waiting, with nothing booked, or claimed and booked once.
class LobbyKill : public LobbyTest {
protected:
    struct Balances {
        int coins = 0, rubies = 0;
        friend bool operator==(const Balances&, const Balances&) = default;
    };
    static Balances Now() { return {Player()->GetCoin(), Player()->GetGold()}; }

    static std::vector<int> OpenDays() {
        std::vector<int> days;
        PlayerData::PD_LoginReward::Instance()->LoadFFDloginReward(
            {Unowned,
             [&days](const PlayerData::PD_LoginReward::FFDLoginReward& record) { days = record.GetAvailableDays(); }},
            false);
        return days;
    }

    static constexpr int TapAt = 30;  // Frames after the gift has shown.

    // Into the lobby with the day's gift waiting, claimed after half a second, up to its reveal's end; killed that
    // many frames after the gift showed.
    void ClaimTheGift(int killAt = -1) {
        EnterAsRegular();
        Drive("wait-for PanelFFDLoginReward/Show 10");
        for (int frame = 0; frame < TapAt + 600; ++frame) {
            if (frame == killAt) std::raise(SIGKILL);
            if (frame == TapAt) Drive("tap Show/Btn_All");
            Step();
        }
        ASSERT_TRUE(Panel_OpenBox::Instance()->IsOpen());
    }

    // Into the lobby with a chest ready in the first slot, opened after half a second; killed as above.
    void OpenTheChest(int killAt = -1) {
        keepGifts = false;
        EnterAsRegular();
        Wait(1);
        for (int frame = 0; frame < TapAt + 600; ++frame) {
            if (frame == killAt) std::raise(SIGKILL);
            if (frame == TapAt) Panel_GoldBox::Instance()->OnClickOpenBtn(0);
            Step();
        }
        ASSERT_TRUE(Panel_OpenBox::Instance()->IsOpen());
    }

    // Into the lobby, where the day's boxes wait, the next one claimed after half a second; killed as above.
    void ClaimTheDayBox(int killAt = -1) {
        keepGifts = false;
        EnterAsRegular();
        Drive("wait-for PanelDailiBox/Show/Btn_Get 10");
        for (int frame = 0; frame < TapAt + 200; ++frame) {
            if (frame == killAt) std::raise(SIGKILL);
            if (frame == TapAt) Screens::Get<Panel_DailiBox>()->Btn_Get();
            Step();
        }
    }

    // Keeps the whole profile on disk, as a player leaves it, for each victim to start from; then starts again.
    void KeepProfile() {
        engine.reset();
        std::filesystem::copy(Data(), Kept(), std::filesystem::copy_options::recursive);
        Restart();
    }

    // A game from the kept profile that `victim` kills with a signal, with nothing logged as an error, then a fresh
    // start into the lobby, given `settle` seconds.
    void KillThenEnter(const std::function<void()>& victim, float settle) {
        engine.reset();
        std::filesystem::remove_all(Data());
        std::filesystem::copy(Kept(), Data(), std::filesystem::copy_options::recursive);
        ASSERT_EXIT(
            {
                Restart();
                victim();
            },
            testing::KilledBySignal(SIGKILL), testing::Not(testing::HasSubstr("error: ")));
        Restart();
        EnterAsRegular();
        Wait(settle);
    }

    static int DayBoxesOpened() { return PlayerData::PD_UserDailyBox::Instance()->UserData().mDailiOpend; }

    static bool ChestWaits() { return !PlayerData::PD_UserGoldBox::Instance()->UserData().allBox[0].IsEmpty(); }

    std::filesystem::path Data() const { return options.dataDir; }
    std::filesystem::path Kept() const { return Data().parent_path() / "kept"; }

    void SetUp() override {
        keepGifts = true;
        Player()->Net_SetPlayerName("Clucky", {});
        Player()->UpdateTutorialProgress(3);
        FinishGuides();
        Step(3);
    }
};

TEST_F(LobbyKill, AGiftClaimedAndKilledAmidItsRevealIsBookedOnceAfterARestart) {
    KeepProfile();
    const Balances before = Now();
    ClaimTheGift();
    Drive("tap PanelOpenBox/Back\nwait 1");
    const Balances after = Now();
    ASSERT_NE(after, before) << "the gift pays something";
    ASSERT_THAT(OpenDays(), testing::IsEmpty());

    // Before the claim, in its frame and the next, amid the reveal's flight and at its end.
    for (const int frames : {TapAt - 1, TapAt, TapAt + 1, TapAt + 2, TapAt + 60, TapAt + 599}) {
        SCOPED_TRACE(Format("killed after {0} frames", frames));
        ASSERT_NO_FATAL_FAILURE(KillThenEnter([&] { ClaimTheGift(frames); }, 2));
        if (!Shows("PanelFFDLoginReward/Show")) {
            EXPECT_EQ(Now(), after) << "claimed, and booked once";
            continue;
        }
        EXPECT_EQ(Now(), before) << "still waiting, so nothing booked";
        Drive("tap Show/Btn_All\nwait-for PanelOpenBox/Show/Box 10\nwait 3\ntap PanelOpenBox/Back\nwait 1");
        EXPECT_EQ(Now(), after);
    }
}

TEST_F(LobbyKill, AChestOpenedAndKilledAmidItsRevealIsBookedOnceAfterARestart) {
    UserGoldBox record;
    record.allBox[0].boxType = 0;
    record.allBox[0].BeginUnlock();
    record.allBox[0].unlockDT = DateTime{2026, 6, 10, 9, 0, 0};  // Ready before the clock's noon.
    record.gotBoxSum = 2;
    DataFolder::Write(PlayerData::PD_UserGoldBox::FileName, UserGoldBox::Serialize(record));
    KeepProfile();
    keepGifts = false;
    EnterAsRegular();
    ASSERT_TRUE(ChestWaits());
    const Balances before = Now();

    std::optional<Balances> opened;  // The same chest holds the same goods on each start.
    for (const int frames : {TapAt, TapAt + 1, TapAt + 2, TapAt + 60, TapAt + 599}) {
        SCOPED_TRACE(Format("killed after {0} frames", frames));
        ASSERT_NO_FATAL_FAILURE(KillThenEnter([&] { OpenTheChest(frames); }, 1));
        if (!ChestWaits()) {
            EXPECT_NE(Now(), before) << "opened, and what it held is booked";
            EXPECT_EQ(Now(), opened.value_or(Now())) << "once";
            opened = Now();
            continue;
        }
        EXPECT_EQ(Now(), before) << "still waiting, so nothing booked";
    }
    EXPECT_TRUE(opened.has_value()) << "some victim lived to open it";
}

TEST_F(LobbyKill, ADayBoxClaimedAndKilledRightAfterIsBookedOnceAfterARestart) {
    const auto daily = PlayerData::PD_UserDailyBox::Instance();
    for (int box = 0; box < 2; ++box) daily->AddDailiBox("", 0, {});
    Step(2);
    KeepProfile();
    keepGifts = false;
    EnterAsRegular();
    const Balances before = Now();
    const int pay = Player()->GetBoxManager().Box_TaskDay(0);
    ASSERT_GT(pay, 0);

    int foundOpened = 0;
    for (const int frames : {TapAt, TapAt + 1, TapAt + 2, TapAt + 30, TapAt + 199}) {
        SCOPED_TRACE(Format("killed after {0} frames", frames));
        ASSERT_NO_FATAL_FAILURE(KillThenEnter([&] { ClaimTheDayBox(frames); }, 1));
        const Balances now = Now();
        EXPECT_EQ(now.coins, before.coins + (DayBoxesOpened() == 1 ? pay : 0)) << DayBoxesOpened() << " opened";
        foundOpened += DayBoxesOpened() == 1;
    }
    EXPECT_EQ(foundOpened, 4) << "all but the kill before the press";
}

INSTANTIATE_TEST_SUITE_P(In, LobbyDays,
                         testing::Values(Visitor{"en_US.UTF-8", {1280, 720}}, Visitor{"zh_CN.UTF-8", {1024, 768}},
                                         Visitor{"zh_TW.UTF-8", {2400, 1080}}),
                         [](const auto& test) { return Format("{0}x{1}", test.param.size.x, test.param.size.y); });

}  // namespace
