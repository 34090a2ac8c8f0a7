#include <fstream>

#include "app/Launch.h"
#include "engine/core/Strings.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/PD_LoginReward.h"
#include "support/DriveTest.h"
#include "support/LayoutCheck.h"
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
    const int rubies = Player()->GetRMB();
    Play("lobby-days/next-day.script");
    EXPECT_EQ(Player()->GetRMB(), rubies + 30) << "the second day's gift";
    EXPECT_THAT(OpenDays(), testing::IsEmpty());
    ASSERT_TRUE(WaitUntil([] { return !UIHitFace::Instance()->IsHitFaceTime(); }, 3)) << "the entry waits on nothing";

    ComeBack(1);
    Drive("wait 1\ntap Btn_Start\nwait-scene selection 60\nwait 2");
    EXPECT_TRUE(WaitUntil([] { return !UIHitFace::Instance()->IsHitFaceTime(); }, 3)) << "nothing more on this day";
    Drive("expect-none PanelFFDLoginReward");
    EXPECT_EQ(Player()->GetRMB(), rubies + 30);

    ComeBack(2);
    Play("lobby-days/next-day.script");
    EXPECT_THAT(OpenDays(), testing::IsEmpty()) << "the third day's gift is claimed";
    EXPECT_TRUE(WaitUntil([] { return !UIHitFace::Instance()->IsHitFaceTime(); }, 3));
}

INSTANTIATE_TEST_SUITE_P(In, LobbyDays,
                         testing::Values(Visitor{"en_US.UTF-8", {1280, 720}}, Visitor{"zh_CN.UTF-8", {1024, 768}},
                                         Visitor{"zh_TW.UTF-8", {2400, 1080}}),
                         [](const auto& test) { return Format("{0}x{1}", test.param.size.x, test.param.size.y); });

}  // namespace
