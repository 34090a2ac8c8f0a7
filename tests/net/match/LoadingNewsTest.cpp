#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneEgg.h"
#include "net/match/OnlineMatchTest.h"
#include "support/ScriptedPeer.h"

namespace {

using Character = Ref<CharacterCtrl>;
using PileState = G_BoomGroup::BoomGroupState;

// The other player (a hen) arrives first, this client (the hunter) second; the bots are chickens that the other
// player's game plays.
const Bytes HenId = Hex("E9 03 00 00"), MyId = Hex("EA 03 00 00"), BotA = Hex("EF D8 FF FF");
constexpr int32_t GetABombRes = 248, DropBombRes = 243, ZarnHitBombRes = 244, BombExplodeRes = 245,
                  ZarnRushHitBombRes = 251, UpdateGearProgress = 62, GearFinishRes = 59, FinishSuperOpenGearRes = 103,
                  DestoryBlockRes = 48, DantiHitObsRes = 205, DantiHitBoxRes = 207, PlayerPushTrashboxRes = 189,
                  LayEggRes = 50, TreadOnEgg = 198;

// When the news comes: while the loading screen shows and no map exists, or in the frame that brings the map, when its
// characters are set up but the match has not begun and its bomb piles are not yet placed.
enum class Moment { LoadingScreen, MapArrives };

std::string MomentName(const testing::TestParamInfo<Moment>& info) {
    return info.param == Moment::LoadingScreen ? "OnTheLoadingScreen" : "AsTheMapArrives";
}

// This client plays the hunter on a map with three bomb piles, and is slow to load it: what the server says of the
// map's objects meanwhile must show on the map once it is up.
class LoadingNewsTest : public OnlineMatchTest, public testing::WithParamInterface<Moment> {
protected:
    void SetUp() override {
        OnlineMatchTest::SetUp();
        peer.bombPiles = {{10, 10}, {-10, 5}, {20, -5}};
        Log::OnLine().Add(Unowned, [this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) warnings.emplace_back(line);
        });
    }

    // Queues as the hunter against the hen on the wire, confirms and chooses; the map then begins to load.
    void QueueAsHunter() {
        raw = std::make_unique<RawMatchClient>(peer.Port(), 1, 0);
        Step(4);
        EnterAsRegular();
        Drive("tap Btn_PlayGame\nwait 0.5\ntap Mode/Btn_Match\nwait 0.5\ntap Group/Btn_LM");
        Drive("wait-for Btn_MatchMyOk 5\ntap Btn_MatchMyOk\nwait-for ModuleMatch/Show/Btn_Ok 5\nwait 0.5");
        Drive("tap ModuleMatch/Show/Btn_Ok");
    }

    // Sends the news at the moment, and plays on until the match runs.
    void SendWhileLoading(Moment moment, const std::function<void()>& send) {
        bool sent = false;
        Scene::OnLoaded().Add(Unowned, [&](const std::string&) {
            const Ref<G_LevelControl> match = G_LevelControl::Instance();
            if (moment != Moment::MapArrives || sent || !match) return;
            ASSERT_FALSE(match->IsInit());
            ASSERT_TRUE(match->boomManager->dic_boomGroup.empty());
            send();
            peer.Exchange();  // Here before the match client reads what came in this frame.
            sent = true;
        });
        QueueAsHunter();
        if (moment == Moment::LoadingScreen) {
            ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::LoadingMap; }, 40));
            ASSERT_FALSE(G_LevelControl::Instance());
            send();
            peer.Exchange();
            Step(2);
            ASSERT_FALSE(G_LevelControl::Instance()) << "the map came before the news was read";
            sent = true;
        }
        ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::InMatch; }, 40));
        ASSERT_TRUE(sent);
        level = G_LevelControl::Instance();
        ASSERT_TRUE(level && level->IsInit());
    }

    G_BoomManager& Bombs() { return *level->boomManager; }
    bool EggListed(int id) {
        return std::ranges::any_of(level->list_egg,
                                   [id](const Ref<G_SceneEgg>& egg) { return egg && egg->GetId() == id; });
    }

    std::vector<std::string> warnings;
};

// Everything that the server says of the map's objects while this game still loads its map is on the map once it is
// up, in the order in which it came: the bomb that a chicken takes, drops and sets off by a gear, the piles that the
// hunter knocks over and charges into, a gear's progress, its end and a push that finishes it, the obstacles and the
// box that the hunter breaks, an ash spot tipped, and the eggs that are laid and trodden on.
TEST_P(LoadingNewsTest, ShowsOnTheMapOnceItIsUp) {
    struct Case {
        const char* what;
        int32_t type;
        Bytes payload;
        std::function<bool()> shows;  // Nullptr: what the case shows is another's check.
    };
    // Piles ready again at 0x7FFFFFFF ms, long after this test; progress values as floats: 66, 40 and 20.
    const std::vector<Case> cases = {
        {"a bot takes a bomb from pile 0", GetABombRes, BotA + Hex("00 FF FF FF 7F"),
         [&] { return Bombs().GetBoomGroupById(0)->state == PileState::delay; }},
        {"and drops it as bomb 7 at (10, 5)", DropBombRes, BotA + Hex("07 00 00 00 00 49 00 45"), nullptr},
        {"which goes off by gear 0, leaving 66 of it", BombExplodeRes,
         Hex("00 00 00 00 07 00 00 00 00 00 00 00 00 00 84 42"),
         [&] { return level->list_gear[0].hp == 66 && !Bombs().BombListed(7); }},
        {"the hunter knocks over pile 1", ZarnHitBombRes, MyId + Hex("01 FF FF FF 7F"),
         [&] { return Bombs().GetBoomGroupById(1)->state == PileState::delay; }},
        {"and charges into pile 2", ZarnRushHitBombRes, MyId + Hex("02 FF FF FF 7F"),
         [&] { return Bombs().GetBoomGroupById(2)->state == PileState::delay; }},
        {"gear 1 at 40", UpdateGearProgress, Hex("01 00 00 20 42"), [&] { return level->list_gear[1].hp == 40; }},
        {"gear 2 open", GearFinishRes, Hex("02"), [&] { return level->list_gear[2].hp == 0; }},
        {"the hen's push leaves 20 of gear 3", FinishSuperOpenGearRes, HenId + Hex("03 00 00 00 01 00 00 A0 41"),
         [&] { return level->list_gear[3].hp == 20; }},
        {"the hunter breaks obstacle 0", DestoryBlockRes, Hex("00 00 00 00"),
         [&] { return level->list_obs[0].hp == 0; }},
        {"and charges through obstacle 1", DantiHitObsRes, MyId + Hex("01 00 00 00"),
         [&] { return level->list_obs[1].hp == 0; }},
        {"and box 0", DantiHitBoxRes, MyId + Hex("00 00 00 00"), [&] { return !level->list_box[0]; }},
        {"the hen tips ash spot 0", PlayerPushTrashboxRes, HenId + Hex("00 00 00 00 00 01"),
         [&] { return level->list_ash[0]->state == G_SceneAsh::State::active; }},
        // Hen, a stamp later than the match clock, x and z, the egg's id.
        {"the hen lays egg 5", LayEggRes, HenId + Hex("00 00 00 7F 00 00 F0 41 00 00 F0 C1 05 00 00 00"),
         [&] { return EggListed(5); }},
        {"and egg 6", LayEggRes, HenId + Hex("00 00 00 7F 00 00 F0 C1 00 00 F0 41 06 00 00 00"), nullptr},
        {"which the hunter treads on", TreadOnEgg, Hex("06 00 00 00"), [&] { return !EggListed(6); }},
    };
    SendWhileLoading(GetParam(), [&] {
        for (const Case& one : cases) peer.Send(1, one.type, one.payload);
    });
    ASSERT_GE(level->list_gear.size(), 4u);
    ASSERT_GE(level->list_obs.size(), 2u);
    ASSERT_GE(level->list_box.size(), 1u);
    ASSERT_GE(level->list_ash.size(), 1u);
    ASSERT_EQ(Bombs().dic_boomGroup.size(), 3u);
    Wait(2);  // The hunter's swings land after their delay.
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        if (one.shows) {
            EXPECT_TRUE(one.shows());
        }
    }
    EXPECT_THAT(warnings, testing::IsEmpty());
}

// What is held while the map loads is bounded by what it takes to keep, not by its payloads alone: a server that sends
// news with nothing in it, endlessly, fills no more than the bound allows.
TEST_F(LoadingNewsTest, HoldsNoMoreThanItsBoundOfNewsWithoutPayload) {
    constexpr size_t Sent = FNetworkCtrl::MostHeldMapNewsBytes / VyqMessagePack::MessagePack::HeaderSize + 1000;
    QueueAsHunter();
    ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::LoadingMap; }, 40));
    for (size_t sent = 0; sent < Sent; ++sent) peer.Send(1, TreadOnEgg, Bytes{});  // Treads on no egg.
    peer.Exchange();
    ASSERT_TRUE(WaitUntil(
        [&] {
            return net->heldMapNewsFull || net->heldMapNews.size() >= Sent || net->State() == FNetworkCtrl::InMatch;
        },
        40));
    ASSERT_NE(net->State(), FNetworkCtrl::InMatch) << "the map came before the news was in";
    EXPECT_LT(net->heldMapNews.size(), Sent);
    EXPECT_LE(net->heldMapNewsBytes, FNetworkCtrl::MostHeldMapNewsBytes);
    ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::InMatch; }, 40));
    EXPECT_TRUE(net->heldMapNews.empty());
}

// A match rejoined from the lobby is built from the state of its objects that it asks for once its map is up: news of
// the map that came while the map loaded is older than that state, and is not read over it. That state does not tell
// of eggs, though: those laid and trodden on meanwhile are read after it.
TEST_F(OnlineMatchTest, NewsHeldWhileARejoinedMapLoadsGivesWayToTheStateAskedFor) {
    peer.gears = {{10, 0, 20}};
    PlayUntilTheMatchRunsAndLoseIt();
    bool sent = false;
    Scene::OnLoaded().Add(Unowned, [&](const std::string&) {
        if (sent || !G_LevelControl::Instance()) return;
        peer.Send(1, UpdateGearProgress, Hex("00 00 00 20 41"));  // Gear 0 at 10, which the server no longer holds.
        // Bot A lays eggs 5 and 6, and the hunter treads on 6.
        peer.Send(1, LayEggRes, BotA + Hex("00 00 00 7F 00 00 F0 41 00 00 F0 C1 05 00 00 00"));
        peer.Send(1, LayEggRes, BotA + Hex("00 00 00 7F 00 00 F0 C1 00 00 F0 41 06 00 00 00"));
        peer.Send(1, TreadOnEgg, Hex("06 00 00 00"));
        peer.Exchange();
        sent = true;
    });
    net = SceneObject::Create("NetControl")->Add<FNetworkCtrl>();
    ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::InMatch; }, 40));
    ASSERT_TRUE(sent);
    Step(10);
    level = G_LevelControl::Instance();
    EXPECT_EQ(level->list_gear[0].hp, G_LevelControl::FullHp);
    const auto listed = [&](int id) {
        return std::ranges::any_of(level->list_egg,
                                   [id](const Ref<G_SceneEgg>& egg) { return egg && egg->GetId() == id; });
    };
    EXPECT_TRUE(listed(5));
    EXPECT_FALSE(listed(6));
    EXPECT_TRUE(net->heldMapNews.empty());
}

INSTANTIATE_TEST_SUITE_P(Moments, LoadingNewsTest, testing::Values(Moment::LoadingScreen, Moment::MapArrives),
                         MomentName);

}  // namespace
