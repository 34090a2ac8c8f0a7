#include <unistd.h>

#include <set>

#include <fmt/ranges.h>

#include "backend/DBClient.h"
#include "drive/Monkey.h"
#include "drive/game/LobbyScreens.h"
#include "e2e/reliability/JourneyTest.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "net/match/FNetworkCtrl.h"
#include "peers/BackendPeer.h"
#include "peers/Road.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_Net.h"
#include "support/MatchPeer.h"
#include "support/ScriptedPeer.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/LinkDialogs.h"

namespace {

constexpr int Seeds = 3;
// Seconds of game time.
constexpr float HomeTime = 20;
constexpr float ScreenTime = 10;
constexpr float MatchTime = 20;
constexpr int64_t SettleAfterMs = 40'000;

// The standing at the end of a season as the backend sends it (side, division, stars, honour, games, wins, season),
// the new season's, the scores, and the rewards of the ended one: 500 coins.
const Bytes EndedSeason = Hex("01 0700 1A00 0000 28000000 16000000 00000000");
const Bytes NewSeason = Hex("01 0400 0F00 0000 00000000 00000000 01000000");
const Bytes Scores = Hex("05000000 07000000");
const Bytes Rewards = Hex("01 0000 0000 F4010000");

bool IsOpen(std::string_view name) {
    const std::vector<std::string> open = OpenScreens();
    return std::find(open.begin(), open.end(), name) != open.end();
}

Net_PlayerData Profile(int seed) {
    Net_PlayerData record;
    record.PID = 40 + seed;
    record.PName = fmt::format("Monkey {}", seed);
    record.Coin = 700;
    record.TutorialProgress = 3;
    return record;
}

// The game signed in to a backend and a match server on a loopback address of the seed's own, as a new guest. The
// monkey works the home screen, then each screen that only the servers bring up, reached as a player reaches it, and
// a match of the match server. From each, a way home must be found.
class OnlineMonkeyTest : public JourneyTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        peer.KeepPaceWith([] {
            const Ref<DBClient> client = Scene::Find<DBClient>();
            return client ? client->GetClient() : nullptr;
        });
        match.KeepPaceWith([] {
            const Ref<FNetworkCtrl> client = Scene::Find<FNetworkCtrl>();
            return std::vector<const DrelkClientLib::DrelkClient*>{client ? client->GetClient() : nullptr};
        });
        match.fillsWithBots = match.confirms = match.runsGears = match.clockFromStart = true;
        match.settleAfterMs = SettleAfterMs;
        // The first seed's player is new to the game, whom the rooms turn away; the others may play them.
        backend.SetLevel(GetParam() % Seeds == 1 ? 1 : 5);
        // The season has ended since the last visit, so the lobby tallies it on entry.
        int standings = 0;
        peer.When(DBMsgType::BattleRecordReq).Answer(DBMsgType::BattleRecordRes, "");
        peer.When(DBMsgType::BattleGroupSelectedReq)
            .AnswerWith(DBMsgType::BattleGroupSelectedRes,
                        [standings](const Bytes&) mutable { return ++standings <= 1 ? EndedSeason : NewSeason; });
        peer.When(DBMsgType::WarSituationReq).AnswerWith(DBMsgType::WarSituationRes, [](const Bytes& request) {
            return request == Hex("01") ? Scores + Rewards : Scores;
        });
    }

    void Advance() override {
        Step();
        desk.Step();
    }

    // The monkey at work until the time runs out or the goal is reached; true when it is.
    bool Rampage(
        float seconds, std::string_view where, const std::function<bool()>& isThere = [] { return false; }) {
        const double start = Time::SinceStart();
        for (int step = 0; !isThere() && Time::SinceStart() < start + seconds; ++step) {
            monkey.Act();
            Advance();
            engine->CancelQuit();
            if (step % 10 == 0) {
                for (std::string& screen : OpenScreens()) worked.insert(std::move(screen));
            }
        }
        monkey.LetGo();
        fmt::print("seed {} at {:.0f} s, in {}: {}\n", GetParam(), Time::SinceStart(), Scene::Name(), where);
        return isThere();
    }

    // Taps its way along a road until that screen is open.
    bool Reach(std::string_view screen, std::initializer_list<std::string_view> road) {
        for (int tries = 0; tries < 20 && !IsOpen(screen); ++tries) {
            TapFirstOf(road);
            Idle(30);
        }
        return IsOpen(screen);
    }

    void Work(std::string_view screen) {
        SCOPED_TRACE(screen);
        reached.insert(std::string{screen});
        Rampage(ScreenTime, fmt::format("started on {}", screen));
    }

    const std::string host = MatchPeer::FreeHost(DBClient::DefaultGamePort, "127.0.33.", getpid() * Seeds + GetParam());
    ScriptedPeer peer{0, host};
    BackendPeer backend{peer, Profile(GetParam())};
    MatchPeer match{DBClient::DefaultGamePort, host};
    SettlementDesk desk{match, {&backend}};
    Monkey monkey{GetParam()};
    std::set<std::string> worked;   // Open while the monkey was at work.
    std::set<std::string> reached;  // Reached as a player would.
    std::set<std::string> opened;   // Brought up through the registry.
};
INSTANTIATE_TEST_SUITE_P(Seed, OnlineMonkeyTest, testing::Range(1, 1 + Seeds), testing::PrintToStringParamName());

TEST_P(OnlineMonkeyTest, BreaksNothingOnTheServersScreensAndLeavesAWayHome) {
    options.seed = GetParam();
    ASSERT_TRUE(StartOn(profileDir, Format("{0}:{1}", host, peer.Port())));
    // The ended season is tallied on the way in.
    ASSERT_TRUE(WaitUntil([] { return IsOpen("SeasonTallyupPanel") || IsAtHome(); }, 60)) << Whereabouts();
    if (IsOpen("SeasonTallyupPanel")) Work("SeasonTallyupPanel");
    ASSERT_TRUE(GoHome());
    ASSERT_TRUE(PlayerData::Manager::Instance()->GetDBClient()) << "online";
    Rampage(HomeTime, "the home screen");
    ASSERT_TRUE(GoHome());

    // Matchmaking, the character select and the match.
    if (Reach("Panel_Match", {"Btn_PlayGame", "Mode/Btn_Match", "Group/Btn_CK"})) Work("Panel_Match");
    ASSERT_TRUE(GoHome());
    if (Reach("UIMatch", {"Btn_MatchMyOk", "Btn_PlayGame", "Mode/Btn_Match", "Group/Btn_LM"})) Work("UIMatch");
    if (WaitUntil([] { return Scene::Name() != "selection"; }, 30)) Rampage(MatchTime, "an online match");
    ASSERT_TRUE(GoHome());

    // The rooms: locked for a newcomer, else the list and a room of the player's own.
    if (GetParam() % Seeds == 1) {
        if (Reach("Panel_RoomLock", {"Btn_PlayGame", "Mode/Btn_Room"})) Work("Panel_RoomLock");
    } else {
        if (Reach("Panel_RoomList", {"Btn_PlayGame", "Mode/Btn_Room"})) Work("Panel_RoomList");
        ASSERT_TRUE(GoHome());
        if (Reach("Panel_CustomRoom", {"Btn_PlayGame", "Mode/Btn_Room", "Btn_CreatCustomRoom"}))
            Work("Panel_CustomRoom");
    }
    ASSERT_TRUE(GoHome());

    // The backend's link lost at home: the game finds it again, quietly or with its notice.
    peer.DropConnection();
    if (WaitUntil([] { return IsOpen("Panel_NetRelink") || IsOpen("Panel_NetError"); }, 10))
        Work(IsOpen("Panel_NetRelink") ? "Panel_NetRelink" : "Panel_NetError");
    ASSERT_TRUE(GoHome());

    // What the servers' road does not bring up in one seed's run, the registry does, as the game would.
    for (const std::string_view name : ScreensOfTheServer()) {
        if (reached.contains(std::string{name}) || name == "UIPlayerMain") continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(GoHome());
        if (name == "Panel_NetRelink")
            Screens::Get<Panel_NetRelink>()->ShowPanel({});
        else if (name == "Panel_NetNo") {
            PlayerData::PD_Net::Instance()->SetEnabled(false);
            Screens::Get<Panel_NetNo>()->PanelOpen(true, true);
        } else
            continue;
        opened.insert(std::string{name});
        ASSERT_TRUE(IsOpen(name));
        Rampage(ScreenTime, fmt::format("opened on {}", name));
        // No network failed behind it, so nothing else ends it.
        PlayerData::PD_Net::Instance()->SetEnabled(true);
    }
    ASSERT_TRUE(GoHome());
    EXPECT_TRUE(PlayerData::Manager::Instance()->GetDBClient()) << "still online";
    fmt::print("seed {} reached: {}\nopened: {}\nworked: {}\n", GetParam(), fmt::join(reached, " "),
               fmt::join(opened, " "), fmt::join(worked, " "));
}

}  // namespace
