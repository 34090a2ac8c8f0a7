#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>

#include "backend/DBClient.h"
#include "data/GManager.h"
#include "engine/core/Strings.h"
#include "engine/physics/Collider.h"
#include "engine/widgets/Text.h"
#include "match/characters/CharacterCtrl.h"
#include "match/characters/summoner/SumSkillObj.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/repair/G_Repair.h"
#include "match/world/repair/G_RepairManager.h"
#include "match/world/summons/DogData.h"
#include "match/world/summons/G_Bird.h"
#include "net/match/ConnectionInfo.h"
#include "net/match/FNetworkCtrl.h"
#include "net/match/OnlineMatchTest.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_Net.h"
#include "support/MatchPeer.h"
#include "support/ScriptedPeer.h"
#include "ui/framework/dialogs/LinkDialogs.h"

namespace {

constexpr int32_t SkillInitReq = 190, SkillInitRes = 191, BeginSpellReq = 192, AbortSpellReq = 193,
                  OnStartSpellEvent = 194;
constexpr int32_t CreateBirdReq = 89, CreateBirdRes = 90, TrapRes = 95;
constexpr int32_t CreateDogRes = 162, DogBeginPursuitRes = 164, DogMoveRes = 172, DogMoveReq = 171, SyncDogHPRes = 174,
                  DogBiteAChicken = 175;
constexpr int32_t SMSReq = 83, SMSRes = 84, BombExplodeRes = 245, LayEggRes = 50, TreadOnEgg = 198;
constexpr int32_t HelpChickenReq = 66, LayEggReq = 49, AI_HealingReq = 282, GetInTheBoxRes = 97, EscapeRes = 73,
                  HealingFinishRes = 57;
constexpr int32_t OpenGearReq = 58, CancelOpenGearReq = 60, UpdateGearProgress = 62, GearFinishRes = 59,
                  AI_OpenGearReq = 280;
constexpr int32_t ZarnAttackReq = 45, ZarnAttackRes = 46, AI_ZarnAttackReq = 255;
constexpr int32_t PlayerMoveReq = 9, GetTimeTickReq = 7, AI_PlayerMoveReq = 290, GameSettle = 223, SnapshotReq = 142,
                  ReconnectReq = 75, DataRequestReq = 180, SelectionReconnectReq = 177, PlayerOffline = 88,
                  OtherPlayerReconnectRes = 222, ClientMatchReq = 36, SelectionReconnectRes = 178, ReconnectRes = 76;

class BotHostTest : public OnlineMatchTest, public testing::WithParamInterface<int> {};

// The client that the server names moves the bots; the other moves its own character only.
TEST_P(BotHostTest, PlaysAWholeMatchWithAnotherPlayer) {
    peer.botHostIndex = GetParam();
    const bool hostsHere = GetParam() == 1;
    PlayUntilTheMatchRuns();
    EXPECT_EQ(Me().Payloads(GetTimeTickReq).size(), 1u);
    EXPECT_EQ(level->otherCtrl.size(), 4u);
    EXPECT_EQ(level->lmCtrl->NetID, raw->netId);

    // Each moves the other.
    Wait(2);
    const Vec3 seen = net->OtherPlayers().at(raw->netId).Position;
    EXPECT_NEAR(seen.x, raw->place.x, 1.01f);
    EXPECT_NEAR(seen.z, raw->place.z, 0.01f);
    EXPECT_GE(raw->movesOfOthers[net->Myself().NetId].size(), 15u);
    EXPECT_GE(Me().Payloads(PlayerMoveReq).size(), 18u);
    EXPECT_GE(Me().Payloads(SnapshotReq).size(), 4u);  // A chicken keeps its snapshots going, twice a second.

    // Where it stands, as half floats, and two spare bytes.
    const std::vector<Bytes> moves = Me().Payloads(PlayerMoveReq);
    ASSERT_FALSE(moves.empty());
    ByteReader last{moves.back()};
    const Vec3 standing = net->Myself().CharCtrl->object->Position();
    EXPECT_NEAR(last.Half(), standing.x, 0.07f);
    EXPECT_NEAR(last.Half(), standing.z, 0.07f);
    EXPECT_EQ(moves.back().size(), 10u);

    const std::vector<Bytes> botMoves = Me().Payloads(AI_PlayerMoveReq);
    if (hostsHere) {
        ASSERT_GE(botMoves.size(), 3u);
        EXPECT_EQ(botMoves.front().size(), 12u);
        EXPECT_GE(raw->movesOfOthers[-10001].size(), 1u);
        for (const Ref<CharacterCtrl> bot : level->otherCtrl) EXPECT_EQ(bot->IsAI, bot->NetID < 0);
    } else {
        EXPECT_TRUE(botMoves.empty());
        for (const Ref<CharacterCtrl> bot : level->otherCtrl) EXPECT_FALSE(bot->IsAI);
    }

    // The server ends it: the hunter has caught nobody.
    peer.Send(1, GameSettle,
              ByteWriter{}
                  .UInt8(0)
                  .Int32(raw->netId)
                  .Int32(10)
                  .Float(5)
                  .Int16(1)
                  .Int16(2)
                  .Int16(3)
                  .Int32(0)
                  .Int32(0)
                  .UInt8(4)
                  .Data());
    Step(3);
    EXPECT_EQ(level->gameState, G_LevelControl::GameState::over);
    EXPECT_EQ(level->overType, G_LevelControl::OverType::net);
}

INSTANTIATE_TEST_SUITE_P(ThisClientOrTheOther, BotHostTest, testing::Values(0, 1));

// In a match the server's frames come all the time, and each counts as a sign of life: the signal shows the time to
// the first after each keep-alive, a sound link on loopback as good, and not the age of the latest, which grew to the
// next keep-alive and showed the link as poor at 999.
TEST_F(OnlineMatchTest, TheSignalOfASoundLinkStaysGoodWhileTheMatchCarriesFrames) {
    PlayUntilTheMatchRuns();
    const Ref<PlayerData::PD_Net> watchdog = PlayerData::PD_Net::Instance();
    watchdog->SetGameServer(net);
    Step(60);
    int worstState = PlayerData::PD_Net::NetStateInfo::Good, highest = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        raw->Step();
        Step();
        worstState = std::min(worstState, watchdog->keepNet.state);
        highest = std::max(highest, watchdog->keepNet.keep);
    }
    EXPECT_EQ(worstState, PlayerData::PD_Net::NetStateInfo::Good);
    EXPECT_LE(highest, 100);
}

// A cut link is taken up again under the same id, and the server's account of the match is applied.
TEST_F(OnlineMatchTest, ReconnectsAndRestoresTheMatch) {
    peer.gears = {{10, 0, 20}, {-15, 90, 5}};
    PlayUntilTheMatchRuns();
    peer.Cut(1);
    ASSERT_TRUE(WaitUntil([&] { return !Me().Payloads(DataRequestReq).empty(); }, 10));
    const std::vector<Bytes> asked = Me().Payloads(ReconnectReq);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Hex("4D 00 00 00 EA 03 00 00"));
    Step(3);
    EXPECT_EQ(net->State(), FNetworkCtrl::InMatch);
    EXPECT_EQ(net->tryReconnectQty, 1);
    EXPECT_EQ(net->GetClient()->ReceiveBufferSize(), FNetworkCtrl::ReconnectChunkSize);
    EXPECT_EQ(net->Gears.size(), 2u);
    const size_t before = Me().Payloads(PlayerMoveReq).size();
    Wait(1);
    EXPECT_GE(Me().Payloads(PlayerMoveReq).size(), before + 8);
}

// A room's disbanding and a room search's line-up are no news for a quick match under way: its link, its seat, its room
// and its players stay.
TEST_F(OnlineMatchTest, WhatOnlyARoomHearsLeavesAQuickMatchAsItIs) {
    PlayUntilTheMatchRuns();
    const int netId = net->myself.NetId;
    peer.Send(1, 141, {});
    Step(6);
    EXPECT_EQ(net->State(), FNetworkCtrl::InMatch);
    EXPECT_EQ(net->myself.NetId, netId);
    EXPECT_EQ(net->tryReconnectQty, 0);
    EXPECT_TRUE(net->GetClient()->IsConnected());
    // Nor is a room search's line-up: the match keeps its room and its players.
    const int32_t room = net->myself.RoomId;
    const size_t players = net->matchingPlayer.size();
    peer.Send(1, 150, Hex("E7 03 00 00 01 00 00 00 09 00 00 00 01 00 00 01 00 00 00 5A"));
    Step(6);
    EXPECT_EQ(net->myself.RoomId, room);
    EXPECT_EQ(net->matchingPlayer.size(), players);
}

// The match server falls silent for good. Once the last attempt to reconnect has failed, the notice that counted the
// attempts goes: the panel that tells the player they are out of the match takes the keys and the touch, and its
// button leads back to the lobby.
TEST_F(OnlineMatchTest, GivingUpTheReconnectsLeavesTheWayOutOpen) {
    PlayUntilTheMatchRuns();
    net->tryReconnectQty = FNetworkCtrl::MostReconnects - 1;  // The last attempt alone is waited for.
    peer.silent = true;
    Drive("wait-text PanelNetError/Show/Error \"The connection was lost. Reconnecting… 20/20\"");
    ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::Idle; }, 10));
    Drive("wait-for PanelToLate/Show/Btn_Back 5\nexpect-none PanelNetError");
    Drive("tap PanelToLate/Show/Btn_Back");
    ASSERT_TRUE(WaitUntil([] { return Scene::Name() == "selection"; }, 20));
}

// The state that the server sends back after a reconnection cannot be read: nothing of it is restored, but the link
// is back, so the notice of the attempts goes and the match goes on.
TEST_F(OnlineMatchTest, ARestoreThatCannotBeReadStillEndsTheNotice) {
    constexpr int32_t DataRequestRes = 181;
    PlayUntilTheMatchRuns();
    const auto damaged = std::make_shared<bool>(false);
    peer.damage = [damaged](size_t, int32_t type, Bytes& payload) {
        if (type == DataRequestRes && !std::exchange(*damaged, true)) payload.resize(3);
    };
    peer.Cut(1);
    ASSERT_TRUE(WaitUntil([&] { return *damaged; }, 10));
    Step(3);
    ASSERT_TRUE(Panel_NetError::Instance());
    EXPECT_FALSE(Panel_NetError::Instance()->IsOpen());
    Drive("expect-none PanelNetError");
    EXPECT_EQ(net->State(), FNetworkCtrl::InMatch);
    const size_t before = Me().Payloads(PlayerMoveReq).size();
    Wait(1);
    EXPECT_GE(Me().Payloads(PlayerMoveReq).size(), before + 8);
}

// The match server goes silent, cuts the link or sends a frame that cannot be read, at one moment of the road from the
// start to the running match: at the start itself, while the map loads, or once the map is up. However the link went,
// the player is told within seconds that it is being taken up again, the match goes on once the server answers, and
// its settlement ends it once.
struct LoadRoadFault {
    const char* name;
    int moment;  // The state of the match client at which the fault strikes.
    enum Kind { Silence, Cut, DamagedFrame } kind;
    friend void PrintTo(const LoadRoadFault& fault, std::ostream* out) { *out << fault.name; }
};

class LoadRoadFaultTest : public OnlineMatchTest, public testing::WithParamInterface<LoadRoadFault> {};

TEST_P(LoadRoadFaultTest, TellsThePlayerAndTakesTheMatchUp) {
    const LoadRoadFault fault = GetParam();
    peer.clockFromStart = true;
    QueueAsChicken();
    ConfirmAndChoose();
    ASSERT_TRUE(WaitUntil([&] { return net->State() == fault.moment; }, 40));
    if (fault.moment == FNetworkCtrl::InMatch) Wait(0.5f);

    switch (fault.kind) {
        case LoadRoadFault::Silence: peer.silent = true; break;
        case LoadRoadFault::Cut: peer.Cut(1); break;
        // A header that announces 64 KiB: nothing after it on this link can be read.
        case LoadRoadFault::DamagedFrame: peer.SendRaw(1, Hex("00 00 01 00 29 00 00 00")); break;
    }
    const auto noticeOpen = [] { return Panel_NetError::Instance() && Panel_NetError::Instance()->IsOpen(); };
    ASSERT_TRUE(WaitUntil(noticeOpen, 10)) << "the player is never told that the link went";
    Drive("expect-text PanelNetError/Show/Error \"The connection was lost. Reconnecting… 1/20\"");

    peer.silent = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            return net->State() == FNetworkCtrl::InMatch && !noticeOpen() && !Me().Payloads(DataRequestReq).empty();
        },
        20))
        << "the match is not taken up again";
    level = G_LevelControl::Instance();
    ASSERT_TRUE(level && level->IsInit());
    EXPECT_EQ(level->gameState, G_LevelControl::GameState::game);
    // The match's clock is the server's, from the start: whatever the fault took, the match is not at its end. A link
    // lost before the server told its clock asks for it again once the match is taken up, and only then.
    const std::vector<MatchPeer::Frame>& got = Me().received;
    const auto rejoin = std::ranges::find(got, ReconnectReq, &MatchPeer::Frame::type);
    ASSERT_NE(rejoin, got.end());
    EXPECT_EQ(
        std::count_if(rejoin, got.end(), [](const MatchPeer::Frame& frame) { return frame.type == GetTimeTickReq; }),
        fault.moment == FNetworkCtrl::Starting ? 1 : 0);
    EXPECT_TRUE(net->serverClockKnown);
    EXPECT_FALSE(level->IsEscTime());
    EXPECT_GT(level->gameTime, level->gameTimeMax - 60);
    EXPECT_LE(level->gameTime, level->gameTimeMax);
    const size_t before = Me().Payloads(PlayerMoveReq).size();
    Wait(1);
    EXPECT_GE(Me().Payloads(PlayerMoveReq).size(), before + 8);

    peer.Settle();
    ASSERT_TRUE(WaitUntil([&] { return level->gameState == G_LevelControl::GameState::over; }, 5));
    Step(10);
    EXPECT_EQ(peer.settledMatches, 1u);
    EXPECT_EQ(level->overType, G_LevelControl::OverType::net);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LoadRoadFaultTest,
    testing::Values(LoadRoadFault{"SilentAtTheStart", FNetworkCtrl::Starting, LoadRoadFault::Silence},
                    LoadRoadFault{"CutAtTheStart", FNetworkCtrl::Starting, LoadRoadFault::Cut},
                    LoadRoadFault{"DamagedAtTheStart", FNetworkCtrl::Starting, LoadRoadFault::DamagedFrame},
                    LoadRoadFault{"SilentWhileTheMapLoads", FNetworkCtrl::LoadingMap, LoadRoadFault::Silence},
                    LoadRoadFault{"CutWhileTheMapLoads", FNetworkCtrl::LoadingMap, LoadRoadFault::Cut},
                    LoadRoadFault{"DamagedWhileTheMapLoads", FNetworkCtrl::LoadingMap, LoadRoadFault::DamagedFrame},
                    LoadRoadFault{"SilentOnceTheMapIsUp", FNetworkCtrl::InMatch, LoadRoadFault::Silence},
                    LoadRoadFault{"CutOnceTheMapIsUp", FNetworkCtrl::InMatch, LoadRoadFault::Cut},
                    LoadRoadFault{"DamagedOnceTheMapIsUp", FNetworkCtrl::InMatch, LoadRoadFault::DamagedFrame}),
    [](const testing::TestParamInfo<LoadRoadFault>& info) { return std::string{info.param.name}; });

// The link is lost while the player chooses a character, whether it is cut, falls silent or brings a frame that
// cannot be read: the bots offer to play the match instead, under a title that says so, rather than one that tells
// of a new match found.
class SelectionLossTest : public OnlineMatchTest, public testing::WithParamInterface<LoadRoadFault::Kind> {};

TEST_P(SelectionLossTest, ALinkLostAtTheSelectionOffersBotsUnderATrueTitle) {
    QueueAsChicken();
    Drive("tap Btn_MatchMyOk\nwait-for ModuleMatch/Show/Btn_Ok 5");
    switch (GetParam()) {
        case LoadRoadFault::Silence: peer.silent = true; break;
        case LoadRoadFault::Cut: peer.Cut(1); break;
        case LoadRoadFault::DamagedFrame: peer.SendRaw(1, Hex("00 00 01 00 29 00 00 00")); break;
    }
    Drive("wait-text PanelMatch/Show/Back/Title \"Play It Against Bots?\"");
    Drive("expect-text PanelMatch/Show/Back/Reason \"The connection to your last match was lost.\"");
    Drive("tap PanelMatch/Show/Back/Btn_Back\nwait-for ModuleMain/Show/Name/Text 10\nexpect-none PanelMatch");
}

std::string FaultName(const testing::TestParamInfo<LoadRoadFault::Kind>& info) {
    constexpr const char* names[] = {"Silence", "Cut", "DamagedFrame"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Faults, SelectionLossTest,
                         testing::Values(LoadRoadFault::Cut, LoadRoadFault::Silence, LoadRoadFault::DamagedFrame),
                         FaultName);

// What the server kept while the link was down comes back with it: the hunter's dog where it last stood, an ash spot
// that somebody tipped and one that the hunter has walked into, the piles that are empty for a while, and when the
// player last used its own skill. The spots come back as they stand: the chicken that comes back is neither pulled
// out of its box nor struck as the hunter was.
TEST_F(OnlineMatchTest, ARestoredMatchHasItsDogAshSpotsSkillsAndBombs) {
    constexpr int32_t CreateDogReq = 161, PlayerPushTrashboxReq = 188, ZarnHitBombReq = 249;
    peer.confirms = true;
    peer.bombPiles = {{20, -30}, {-40, 10}};
    PlayUntilTheMatchRuns();
    ASSERT_GE(level->list_ash.size(), 2u);
    const Ref<G_SceneAsh> ash = level->list_ash.back(), spent = level->list_ash.front();
    const Ref<CharacterCtrl> me = net->Myself().CharCtrl;
    const Bytes hunterId = ByteWriter{}.Int32(raw->netId).Data();
    // The dog record of the request: unprocessed, no id, the hunter's, speed 10 at (12, -4), no abilities, skin 2.
    raw->Send(CreateDogReq, Hex("00 00 00 00 00") + hunterId + Hex("00 00 20 41 00 00 40 41 00 00 80 C0 00 02"));
    raw->Send(PlayerPushTrashboxReq, hunterId + ByteWriter{}.Int32(ash->GetId()).UInt8(0).UInt8(1).Data());
    raw->Send(PlayerPushTrashboxReq, hunterId + ByteWriter{}.Int32(spent->GetId()).UInt8(0).UInt8(1).Data());
    raw->Send(PlayerPushTrashboxReq, hunterId + ByteWriter{}.Int32(spent->GetId()).UInt8(0).UInt8(2).Data());
    raw->Send(ZarnHitBombReq, Hex("01"));
    me->Net_OnDropEgg(me, me->Position());
    Step(4);
    ASSERT_TRUE(net->dogDat);
    const int dogId = net->dogDat->netID;
    ASSERT_EQ(net->Bombs.size(), 2u);
    EXPECT_EQ(net->Bombs.at(1).ActivatedTime, 0u);

    // Forget what it was told, and come back.
    net->dogDat = nullptr;
    net->Bombs.clear();
    me->skill1SeverTime = 0;
    ash->state = spent->state = G_SceneAsh::State::wait;
    me->Net_SetInBox(-1, true);
    peer.Cut(1);
    ASSERT_TRUE(WaitUntil([&] { return !Me().Payloads(DataRequestReq).empty(); }, 10));
    Step(3);
    ASSERT_EQ(net->State(), FNetworkCtrl::InMatch);
    ASSERT_TRUE(net->dogDat);
    EXPECT_EQ(net->dogDat->netID, dogId);
    EXPECT_EQ(net->dogDat->ownerPlayer, raw->netId);
    EXPECT_FLOAT_EQ(net->dogDat->pt.x, 12);
    EXPECT_FLOAT_EQ(net->dogDat->pt.y, -4);
    EXPECT_EQ(ash->state, G_SceneAsh::State::active);
    EXPECT_EQ(spent->state, G_SceneAsh::State::over);
    EXPECT_FALSE(me->lmFootEgg);
    EXPECT_TRUE(me->childBox);
    ASSERT_EQ(net->Bombs.size(), 2u);
    EXPECT_EQ(net->Bombs.at(0).ActivatedTime, 0u);
    EXPECT_GT(net->Bombs.at(1).ActivatedTime, 0u);
    EXPECT_FLOAT_EQ(net->Bombs.at(1).Pos.x, -40);
    EXPECT_GT(me->skill1SeverTime, 0u);
}

// When the player who hosts the bots drops out, the server hands them to the other, who moves them from then on.
TEST_F(OnlineMatchTest, TheBotsPassToAnotherPlayerWhenTheirHostDrops) {
    PlayUntilTheMatchRuns();
    for (const Ref<CharacterCtrl> bot : level->otherCtrl) {
        EXPECT_FALSE(bot->IsAI);
        if (bot->NetID >= 0) continue;
        // Bots walk the mesh here too; switched off, the hand-over must switch their agent on again.
        EXPECT_TRUE(bot->CurrentNavAgent()->Enabled());
        bot->CurrentNavAgent()->SetEnabled(false);
    }
    EXPECT_TRUE(Me().Payloads(AI_PlayerMoveReq).empty());
    peer.Cut(0);
    Wait(1);
    for (const Ref<CharacterCtrl> bot : level->otherCtrl) {
        EXPECT_EQ(bot->IsAI, bot->NetID < 0);
        if (bot->NetID < 0) {
            EXPECT_TRUE(bot->CurrentNavAgent()->Enabled());
        }
    }
    EXPECT_GE(Me().Payloads(AI_PlayerMoveReq).size(), 3u * 5);
    EXPECT_EQ(net->aiControlPlayer, net->Myself().NetId);
}

// The game is closed in the middle of a match and started again: the lobby finds the match it left, the server seats
// it again under its id, and it plays on where it stood, with the gear it had opened as far on as it was.
TEST_F(OnlineMatchTest, RejoinsFromTheLobbyIntoTheSameMatch) {
    peer.gears = {{10, 0, 20}, {-15, 90, 5}};
    peer.runsGears = true;
    PlayUntilTheMatchRuns();
    const int myId = net->Myself().NetId;
    const Ref<CharacterCtrl> me = net->Myself().CharCtrl;
    // The server opens a gear only while somebody works at it, and a chicken that is not at it lets go at once.
    me->object->SetPosition(level->list_gear[1].gear->object->Position() + Vec3{1, 0, 0});
    Step();
    me->Net_OnOpenGear(me, 1);
    ASSERT_TRUE(WaitUntil([&] { return level->list_gear[1].hp <= 80; }, 10));
    peer.runsGears = false;
    Wait(0.5f);
    const float gearLeft = level->list_gear[1].hp;
    const Vec3 stood = me->object->Position();
    EXPECT_EQ(ConnectionInfo::LastGameRoomID(), 77);
    // The server greeted without naming itself: the one that was dialled is the one to come back to.
    EXPECT_EQ(ConnectionInfo::LastGamerServer(), MatchPeer::Address);
    EXPECT_EQ(ConnectionInfo::LastGamerPort(), peer.Port());

    peer.Cut(1);
    Destroy(net->object);
    net = nullptr;
    Step(2);
    EXPECT_THAT(raw->types, testing::Contains(PlayerOffline));
    // As a game started anew, it knows the room only from what it stored.
    PlayerData::LastData::Instance()->net_grInfo = {};
    LoadScene("selection");
    net = SceneObject::Create("NetControl")->Add<FNetworkCtrl>();
    ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::InMatch; }, 40));
    level = G_LevelControl::Instance();
    ASSERT_TRUE(level && level->IsInit());
    Step(3);

    EXPECT_THAT(Me().Payloads(SelectionReconnectReq), testing::ElementsAre(Hex("4D 00 00 00")));
    EXPECT_EQ(net->Myself().NetId, myId);
    EXPECT_EQ(level->otherCtrl.size(), 4u);
    ASSERT_TRUE(level->lmCtrl);
    EXPECT_EQ(level->lmCtrl->NetID, raw->netId);
    ASSERT_TRUE(net->Myself().CharCtrl);
    const Vec3 back = net->Myself().CharCtrl->object->Position();
    EXPECT_NEAR(back.x, stood.x, 0.05f);
    EXPECT_NEAR(back.z, stood.z, 0.05f);
    EXPECT_EQ(net->Gears.size(), 2u);
    EXPECT_FLOAT_EQ(level->list_gear[1].hp, gearLeft);
    EXPECT_FLOAT_EQ(level->list_gear[0].hp, G_LevelControl::FullHp);
    EXPECT_EQ(ConnectionInfo::IsReconnected(), 0);
    // After the match the backend is asked about that room.
    EXPECT_EQ(PlayerData::LastData::Instance()->net_grInfo.roomId, 77);

    // Both see each other again.
    EXPECT_THAT(raw->types, testing::Contains(OtherPlayerReconnectRes));
    const size_t seen = raw->movesOfOthers[myId].size();
    Wait(1);
    EXPECT_GE(raw->movesOfOthers[myId].size(), seen + 5);
    EXPECT_NEAR(net->OtherPlayers().at(raw->netId).Position.x, raw->place.x, 1.01f);
}

// The skins that each player chose at the selection come back with a rejoin from the lobby: the other player's chef
// wears the pirate's body and the third weapon again, as he did before the game went.
TEST_F(OnlineMatchTest, ARejoinFromTheLobbyDressesTheOthersAsTheyChose) {
    // The chef's body 5 and weapon 2, each entry [wearer's character][kind of skin][index].
    rawSkins = Hex("00 00 00 00 05 00 00 00 03 00 02 00");
    PlayUntilTheMatchRuns();
    ASSERT_TRUE(level->lmCtrl);
    EXPECT_EQ(level->lmCtrl->pSkin[static_cast<size_t>(SkinType::body)], 5);
    EXPECT_EQ(level->lmCtrl->pSkin[static_cast<size_t>(SkinType::weapon)], 2);

    peer.Cut(1);
    Destroy(net->object);
    net = nullptr;
    Step(2);
    // As a game started anew, it knows of the selection nothing but what the server tells.
    GameData::GManager::Instance().list_players.clear();
    LoadScene("selection");
    net = SceneObject::Create("NetControl")->Add<FNetworkCtrl>();
    ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::InMatch; }, 40));
    level = G_LevelControl::Instance();
    ASSERT_TRUE(level && level->IsInit());
    EXPECT_THAT(Me().Payloads(SelectionReconnectReq), testing::ElementsAre(Hex("4D 00 00 00")));

    const auto& hunter = net->OtherPlayers().at(raw->netId);
    EXPECT_THAT(hunter.Skins, testing::ElementsAre(SkinInfoInGame{0, 0, 5}, SkinInfoInGame{0, 3, 2}));
    ASSERT_TRUE(level->lmCtrl);
    EXPECT_EQ(level->lmCtrl->NetID, raw->netId);
    EXPECT_EQ(level->lmCtrl->pSkin[static_cast<size_t>(SkinType::body)], 5);
    EXPECT_EQ(level->lmCtrl->pSkin[static_cast<size_t>(SkinType::weapon)], 2);
}

// A bot hen that this game moves hits the repairman's machine and stops: each request goes out with her id, and the
// server's answers set her to work at the machine and take her off it again, here as on every game.
TEST_F(OnlineMatchTest, ABotHenHostedHereStopsAtTheMachineAsTheServerSays) {
    constexpr int16_t Repairman = 3, Hen = 0;
    constexpr int32_t CreateAGeneratorRepairerReq = 199, ChickenAttackRepairerReq = 212,
                      AI_ChickenStopAttackRepairerReq = 260;
    peer.bots[0].charId = Hen;
    peer.botHostIndex = 1;
    peer.confirms = true;
    PlayUntilTheMatchRuns(CharGroupType::ck, Repairman);
    const Ref<CharacterCtrl> hen = net->OtherPlayers().at(-10001).CharCtrl;
    ASSERT_TRUE(hen && hen->IsAI);
    ASSERT_EQ(hen->charType, CharType::hen);
    // The repairman builds machine 9 at gear 1, (12.5, 3), with full health.
    raw->Send(CreateAGeneratorRepairerReq, Hex("01 00 09 00 40 4A 00 42 64"));
    const auto machine = [&]() -> Ref<G_Repair> {
        const int index = level->repairManager->GetRepairIndex(9);
        if (index == -1) return nullptr;
        return level->repairManager->list_repair.at(static_cast<size_t>(index));
    };
    ASSERT_TRUE(Within(300, [&] { return machine() && machine()->IsStanding(); }));
    const auto hitByHen = [&] { return std::ranges::find(machine()->HitBy(), hen) != machine()->HitBy().end(); };

    hen->Net_OnHitRepair(hen, 9, 1, 30);
    ASSERT_TRUE(Within(60, hitByHen));
    EXPECT_TRUE(hen->cIsDesRepair);
    hen->Net_OnEndHitRepair(hen, 9, 1, 30);
    EXPECT_TRUE(Within(60, [&] { return !hitByHen(); }));
    EXPECT_FALSE(hen->cIsDesRepair);
    // Her id, the gear, the machine; the stop with the health she left it.
    EXPECT_THAT(Me().Payloads(ChickenAttackRepairerReq), testing::Contains(Hex("EF D8 FF FF 01 00 00 00 09 00 00 00")));
    EXPECT_THAT(Me().Payloads(AI_ChickenStopAttackRepairerReq),
                testing::Contains(Hex("EF D8 FF FF 01 00 00 00 09 00 00 00 1E")));
}

// A bot template that flags its characters as the killer: every bot made from it starts the match with the killer's
// health, while the players, whose templates do not carry the flag, start as their side does.
TEST_F(OnlineMatchTest, BotsOfAKillersTemplateStartWithTheKillersHealth) {
    struct Flagged {
        Ref<CharacterCtrl> bot = Prefab{"Prefabs/Match/Bot"}.Template()->Require<CharacterCtrl>();
        Flagged() { bot->IsKiller = true; }
        ~Flagged() { bot->IsKiller = false; }
    } flagged;
    PlayUntilTheMatchRuns();
    for (const int bot : {-10001, -10002, -10003}) {
        SCOPED_TRACE(bot);
        const Ref<CharacterCtrl> character = net->OtherPlayers().at(bot).CharCtrl;
        ASSERT_TRUE(character && character->IsKiller);
        EXPECT_EQ(character->HP(), CharacterCtrl::KillerHealth);
    }
    EXPECT_FALSE(net->Myself().CharCtrl->IsKiller);
    EXPECT_EQ(net->Myself().CharCtrl->HP(), 2);
    EXPECT_FALSE(level->lmCtrl->IsKiller);
}

// The server settles the match while the rejoined match still loads: on the loading screen, or in the frame that
// brings the map, before the match has begun. The settlement waits for the match to begin, and ends it there.
class SettlementDuringTheRejoinTest : public OnlineMatchTest, public testing::WithParamInterface<bool> {};

TEST_P(SettlementDuringTheRejoinTest, EndsTheMatch) {
    const bool withTheMap = GetParam();
    PlayUntilTheMatchRunsAndLoseIt();
    bool settled = false;
    Scene::OnLoaded().Add(Unowned, [&](const std::string&) {
        const Ref<G_LevelControl> match = G_LevelControl::Instance();
        if (!withTheMap || settled || !match) return;
        ASSERT_FALSE(match->IsInit());
        peer.Settle();
        peer.Exchange();  // Here before the match client reads what came in this frame.
        settled = true;
    });
    net = SceneObject::Create("NetControl")->Add<FNetworkCtrl>();
    if (!withTheMap) {
        ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::LoadingMap; }, 40));
        peer.Settle();
    }
    ASSERT_TRUE(WaitUntil(
        [] {
            const Ref<G_LevelControl> match = G_LevelControl::Instance();
            return match && match->IsInit() && match->gameState == G_LevelControl::GameState::over;
        },
        40));
    EXPECT_EQ(peer.settledMatches, 1u);
    EXPECT_LT(ConnectionInfo::LastGameRoomID(), 1);
}
INSTANTIATE_TEST_SUITE_P(WithTheMap, SettlementDuringTheRejoinTest, testing::Bool());

// The server settles a match that has formed while its start still counts down, before the map begins to load, as
// when every player left it at once. The settlement is kept and ends the match once it has begun.
TEST_F(OnlineMatchTest, ASettlementBeforeTheMapLoadsEndsTheMatchOnceItHasBegun) {
    QueueAsChicken();
    ConfirmAndChoose();
    ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::Starting; }, 40));
    peer.Settle({});
    peer.Exchange();
    Step();
    EXPECT_LT(net->State(), FNetworkCtrl::LoadingMap) << "the settlement came before the map";
    ASSERT_TRUE(WaitUntil(
        [] {
            const Ref<G_LevelControl> match = G_LevelControl::Instance();
            return match && match->IsInit() && match->gameState == G_LevelControl::GameState::over;
        },
        40));
    EXPECT_EQ(peer.settledMatches, 1u);
}

// Once the server has settled the match, played through or rejoined after a restart, the next lobby has nothing to
// go back to: it neither asks the match server to rejoin the room nor asks the backend about it again.
class AfterTheSettlementTest : public OnlineMatchTest, public testing::WithParamInterface<bool> {};

TEST_P(AfterTheSettlementTest, TheNextLobbyDoesNotRejoin) {
    const bool rejoined = GetParam();
    if (rejoined) {
        PlayUntilTheMatchRunsAndLoseIt();
        net = SceneObject::Create("NetControl")->Add<FNetworkCtrl>();
        ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::InMatch; }, 40));
    } else {
        PlayUntilTheMatchRuns();
    }
    peer.Settle();
    ASSERT_TRUE(WaitUntil([] { return G_LevelControl::Instance()->gameState == G_LevelControl::GameState::over; }, 5));
    const auto rejoins = [&] {
        size_t count = 0;
        for (const MatchPeer::Client& client : peer.Clients()) count += client.Payloads(SelectionReconnectReq).size();
        return count;
    };
    const size_t before = rejoins();
    EXPECT_LT(ConnectionInfo::LastGameRoomID(), 1);

    Destroy(net->object);
    net = nullptr;
    Step(2);
    LoadScene("selection");
    net = SceneObject::Create("NetControl")->Add<FNetworkCtrl>();
    Wait(2);
    EXPECT_EQ(rejoins(), before);
    EXPECT_EQ(net->State(), FNetworkCtrl::Idle);
}
INSTANTIATE_TEST_SUITE_P(Rejoined, AfterTheSettlementTest, testing::Bool());

// After a settlement the same two players come back and queue again, and play a second match from its start: the
// first one's queue, seats and state of play are gone, the clients keep their places, and its settlement is the
// second of the run.
TEST_F(OnlineMatchTest, TheSamePlayersPlayASecondMatchAfterTheSettlement) {
    Destroy(net->object);
    net = nullptr;
    Step(2);
    std::unique_ptr<RawMatchClient> chicken;
    peer.KeepPaceWith([&] {
        std::vector<const DrelkClientLib::DrelkClient*> clients;
        for (const auto* one : {raw.get(), chicken.get()}) {
            if (one) clients.push_back(one->Client());
        }
        return clients;
    });
    const auto play = [&] {
        raw = std::make_unique<RawMatchClient>(peer.Port(), 0, 0, 9101);
        chicken = std::make_unique<RawMatchClient>(peer.Port(), 1, 2, 9102);
        ASSERT_TRUE(WaitUntil([&] { return raw->inMatch && chicken->inMatch; }, 10));
        Wait(1);
        peer.Settle();
        Step(2);
        EXPECT_EQ(std::ranges::count(chicken->types, GameSettle), 1);
        raw.reset();
        chicken.reset();
        Step(2);
    };
    play();
    ASSERT_EQ(peer.settledMatches, 1u);
    play();
    EXPECT_EQ(peer.settledMatches, 2u);
    ASSERT_EQ(peer.Clients().size(), 2u);
    for (const MatchPeer::Client& client : peer.Clients()) EXPECT_EQ(client.Payloads(ClientMatchReq).size(), 2u);
}

// Two settlements while the map still loads: the first is the one that ends the match, room type and result alike.
TEST_F(OnlineMatchTest, OnlyTheFirstSettlementHeldDuringTheLoadingCounts) {
    PlayUntilTheMatchRunsAndLoseIt();
    net = SceneObject::Create("NetControl")->Add<FNetworkCtrl>();
    ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::LoadingMap; }, 40));
    GameData::GManager::Instance().roomType = GameRoomType::vs;
    peer.settledKind = 0;
    peer.Settle({});
    peer.settledKind = 2;
    peer.Settle({net->Myself().NetId});
    ASSERT_TRUE(WaitUntil(
        [] {
            const Ref<G_LevelControl> match = G_LevelControl::Instance();
            return match && match->IsInit() && match->gameState == G_LevelControl::GameState::over;
        },
        40));
    EXPECT_EQ(GameData::GManager::Instance().roomType, GameRoomType::match);
    EXPECT_EQ(G_LevelControl::Instance()->myEndInfo.ckDeadNum, 0);
}

// A room that the server no longer runs is closed for the player, who may queue again at once.
TEST_F(OnlineMatchTest, ARejoinToAnEndedMatchLeavesTheLobbyFree) {
    ConnectionInfo::SetLastGameRoomID(55);
    ConnectionInfo::SetLastGamerPort(peer.Port());
    Destroy(net->object);
    net = nullptr;
    Step(2);
    EnterAsRegular();
    net = SceneObject::Create("NetControl")->Add<FNetworkCtrl>();
    ASSERT_TRUE(WaitUntil(
        [&] { return !peer.Clients().empty() && !peer.ClientAt(0).Payloads(SelectionReconnectReq).empty(); }, 10));
    Step(4);
    EXPECT_EQ(net->State(), FNetworkCtrl::Idle);
    EXPECT_FALSE(net->GetClient()->IsConnected());
    EXPECT_EQ(ConnectionInfo::LastGameRoomID(), -1);
    EXPECT_EQ(ConnectionInfo::IsReconnected(), 0);
}

// The room of the match that the player left no longer seats them: the rejoin's answer names the hunter alone. There
// is no match to go back to, so no map loads; the lobby is free at once, says what happened, and forgets the room, so
// that the next lobby does not ask for it again.
TEST_F(OnlineMatchTest, ARejoinAnswerWithoutThePlayerLeavesTheLobbyWithAWord) {
    ConnectionInfo::SetLastGameRoomID(77);
    ConnectionInfo::SetLastGamerPort(peer.Port());
    Destroy(net->object);
    net = nullptr;
    Step(2);
    EnterAsRegular();
    peer.intercept = [this](size_t client, const MatchPeer::Frame& frame) {
        if (frame.type != SelectionReconnectReq) return false;
        // Scene 2, level 2, the server's tick, and one seat: the hunter 1002, whole, where he started, the chef at
        // level 1 with no item, named "Rex", in no skins.
        ByteWriter answer;
        answer.Int32(2).Int32(2).UInt32(5000).UInt8(1);
        answer.Int32(1002).UInt8(2).UInt8(0).Float(0).Float(0).Float(0).Int32(0).UInt8(0);
        answer.UInt8(0).Int16(0).UInt8(1).Int16(0).Int16(0).Int32(3).Text("Rex").UInt8(0);
        peer.Send(client, SelectionReconnectRes, answer.Data());
        return true;
    };
    net = SceneObject::Create("NetControl")->Add<FNetworkCtrl>();
    ASSERT_TRUE(WaitUntil(
        [&] { return !peer.Clients().empty() && !peer.ClientAt(0).Payloads(SelectionReconnectReq).empty(); }, 10));
    Step(4);
    EXPECT_THAT(peer.ClientAt(0).Payloads(SelectionReconnectReq), testing::ElementsAre(Hex("4D 00 00 00")));
    EXPECT_EQ(net->State(), FNetworkCtrl::Idle);
    EXPECT_FALSE(net->GetClient()->IsConnected());
    EXPECT_EQ(Scene::Name(), "selection");
    EXPECT_FALSE(G_LevelControl::Instance());
    EXPECT_TRUE(SaysAnywhere("The match you left has ended."));
    EXPECT_EQ(ConnectionInfo::LastGameRoomID(), -1);

    Destroy(net->object);
    net = SceneObject::Create("NetControl")->Add<FNetworkCtrl>();
    Wait(2);
    EXPECT_EQ(peer.ClientAt(0).Payloads(SelectionReconnectReq).size(), 1u);
}

// The game comes back from the lobby to its match, and its link is cut once the map has begun and asked for the state
// of the match's objects, before that state comes; the server settles meanwhile. The link is taken up again as in a
// running match, the server finds the room closed, and the player is told that the match went on without them.
TEST_F(OnlineMatchTest, ARejoinedMatchSettledWhileItsLinkIsDownEndsAtTheRelink) {
    PlayUntilTheMatchRunsAndLoseIt();
    bool asked = false;
    peer.intercept = [&](size_t, const MatchPeer::Frame& frame) {
        if (frame.type != DataRequestReq || asked) return false;
        asked = true;  // Lost with the link.
        return true;
    };
    net = SceneObject::Create("NetControl")->Add<FNetworkCtrl>();
    ASSERT_TRUE(WaitUntil([&] { return asked; }, 40));
    EXPECT_EQ(net->State(), FNetworkCtrl::MapLoaded);
    peer.ClientAt(1).received.clear();
    peer.Cut(1);
    peer.Settle();
    ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::Idle; }, 20));
    Drive("wait-for PanelToLate 5");
    // Room 77, net id 1002.
    EXPECT_THAT(Me().Payloads(ReconnectReq), testing::ElementsAre(Hex("4D 00 00 00 EA 03 00 00")));
    EXPECT_EQ(net->State(), FNetworkCtrl::Idle);
    EXPECT_LT(ConnectionInfo::LastGameRoomID(), 1);
}

// The match that the player left ended after they had signed in again, so their coins from the sign-in predate its
// booking, and the lobby's rejoin finds its room closed. The backend is asked about the room, and the lobby shows the
// coins that the booking brought.
TEST_F(OnlineMatchTest, ARejoinFromTheLobbyToAnEndedMatchFetchesWhatItBooked) {
    ConnectionInfo::SetLastGameRoomID(55);
    ConnectionInfo::SetLastGamerPort(peer.Port());
    Destroy(net->object);
    net = nullptr;
    Step(2);
    EnterAsRegular();
    ScriptedPeer backend;
    backend.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
    backend.When(DBMsgType::GetPlayerDataReq)
        .Answer(DBMsgType::GetPlayerDataRes, "PID=7\nAccount=7\nPName=Ann\nCoin=500\n");
    backend.When(DBMsgType::GetRoomStateReq)
        .Answer(DBMsgType::GetRoomStateRes, "R:2\n1:0_0_0_2.5_p1_120_30\n7:1_2_0_0.5_me_40_10\n");
    Ref<DBClient> db;
    backend.KeepPaceWith([&db] { return db ? db->GetClient() : nullptr; });
    const Ref<SceneObject> host = SceneObject::Create("DBServer");
    host->tag = DBClient::Tag;
    db = host->Add<DBClient>();
    db->ServerPort = backend.Port();
    db->GameIP = MatchPeer::Address;
    db->GamePort = peer.Port();
    Step(2);
    Player()->ResetPDManager();
    Player()->Net_GetPlayerData({});
    Wait(0.5f);
    ASSERT_EQ(Player()->GetCoin(), 500);
    const Ref<SceneObject> shown = Scene::Find("UI_Control/Coin/Show/Coin/Text");
    ASSERT_TRUE(shown);

    // The backend books the match before the rejoin reaches the server.
    backend.When(DBMsgType::GetPlayerDataReq)
        .Answer(DBMsgType::GetPlayerDataRes, "PID=7\nAccount=7\nPName=Ann\nCoin=540\n");
    net = SceneObject::Create("NetControl")->Add<FNetworkCtrl>();
    ASSERT_TRUE(WaitUntil(
        [&] { return !peer.Clients().empty() && !peer.ClientAt(0).Payloads(SelectionReconnectReq).empty(); }, 10));
    ASSERT_TRUE(WaitUntil([&] { return !backend.Payloads(DBMsgType::GetRoomStateReq).empty(); }, 10));
    Wait(1);
    EXPECT_EQ(ByteReader{backend.Payloads(DBMsgType::GetRoomStateReq).front()}.Int32(), 55);
    EXPECT_EQ(Player()->GetCoin(), 540);
    EXPECT_EQ(shown->Get<Text>()->ShownText(), "540");
    EXPECT_EQ(net->State(), FNetworkCtrl::Idle);
    EXPECT_EQ(ConnectionInfo::LastGameRoomID(), -1);
}

// The match ends while the player's link is down, so its settlement never arrives and the rejoin finds the room
// closed. The backend's record of the room then gives the result; without one the player is told the match went on.
class MissedSettlementTest : public OnlineMatchTest {
protected:
    // The backend answers the question about the room with `record` (given the hunter's net id and the player's
    // account, by which the backend knows it); the link is cut and the server settles.
    void MissTheSettlement(const std::function<std::string(int, int)>& record) {
        PlayUntilTheMatchRuns();
        backend.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
        backend.When(DBMsgType::GetRoomStateReq)
            .Answer(DBMsgType::GetRoomStateRes, record(raw->netId, PlayerData::Manager::Instance()->GetPlayerPid()));
        const Ref<SceneObject> host = SceneObject::Create("DBServer");
        host->tag = DBClient::Tag;
        db = host->Add<DBClient>();
        db->ServerPort = backend.Port();
        db->GameIP = MatchPeer::Address;
        db->GamePort = peer.Port();
        backend.KeepPaceWith([this] { return db ? db->GetClient() : nullptr; });
        Step(2);

        peer.Cut(1);
        peer.Settle({});
        ASSERT_TRUE(WaitUntil([&] { return !backend.Payloads(DBMsgType::GetRoomStateReq).empty(); }, 40));
        Step(3);
        EXPECT_THAT(Me().Payloads(ReconnectReq), testing::Not(testing::IsEmpty()));
    }

    ScriptedPeer backend;
    Ref<DBClient> db;
};

TEST_F(MissedSettlementTest, TheBackendsRecordEndsTheMatch) {
    MissTheSettlement([](int hunter, int me) {
        return Format(
            "R:5\n{0}:0_0_1_30_Rooster_85_85\n{1}:1_0_1_5_Hen_30_30\n"
            "-10001:1_1_0_5_Bot A_5_5\n-10002:1_2_0_5_Bot B_5_5\n-10003:1_3_0_5_Bot C_5_5\n",
            hunter, me);
    });
    ASSERT_EQ(level->gameState, G_LevelControl::GameState::over);
    EXPECT_EQ(level->overType, G_LevelControl::OverType::net);
    EXPECT_TRUE(level->myEndInfo.meIsOut);
    EXPECT_EQ(level->myEndInfo.ckDeadNum, 3);
}

TEST_F(MissedSettlementTest, WithoutARecordThePlayerIsToldTheMatchWentOn) {
    MissTheSettlement([](int, int) { return std::string{"NotFinish"}; });
    EXPECT_EQ(level->gameState, G_LevelControl::GameState::game);
    Drive("wait-for PanelToLate 5");
}

// The match ends while the player's link is down, and the server meets the player's rejoin in one of the ways open to
// it: it closes the room, sends the settlement again, answers with a list of nobody, or keeps the link alive and says
// nothing. Each way, the game leaves the match within
// seconds: with the result that came, or (there is no backend here to ask for a booked one) with the word that the
// match went on without the player.
enum class RejoinAnswer { RoomClosed, SettlementAgain, NobodyListed, Nothing };

class EndedWhileAwayTest : public OnlineMatchTest, public testing::WithParamInterface<RejoinAnswer> {};

TEST_P(EndedWhileAwayTest, TheRejoinEndsTheMatchWithinSeconds) {
    PlayUntilTheMatchRuns();
    bool asked = false;
    peer.intercept = [this, &asked](size_t client, const MatchPeer::Frame& frame) {
        if (frame.type != ReconnectReq) return false;
        asked = true;
        switch (GetParam()) {
            case RejoinAnswer::RoomClosed: return false;  // The server's own answer to a settled room.
            case RejoinAnswer::SettlementAgain:
                // The hunter has caught nobody.
                peer.Send(client, GameSettle,
                          ByteWriter{}
                              .UInt8(0)
                              .Int32(raw->netId)
                              .Int32(10)
                              .Float(5)
                              .Int16(1)
                              .Int16(2)
                              .Int16(3)
                              .Int32(0)
                              .Int32(0)
                              .UInt8(4)
                              .Data());
                return true;
            case RejoinAnswer::NobodyListed: peer.Send(client, ReconnectRes, Bytes{0}); return true;
            case RejoinAnswer::Nothing: return true;
        }
        return false;
    };
    peer.Cut(1);
    peer.Settle({});
    ASSERT_TRUE(WaitUntil([&] { return asked; }, 20));
    if (GetParam() == RejoinAnswer::SettlementAgain) {
        ASSERT_TRUE(WaitUntil([&] { return level->gameState == G_LevelControl::GameState::over; }, 15));
        EXPECT_EQ(level->overType, G_LevelControl::OverType::net);
        return;
    }
    // The way back to the lobby shows, and no notice of reconnecting covers it.
    Drive("wait-for PanelToLate/Show/Btn_Back 15\nexpect-none PanelNetError");
    EXPECT_EQ(net->State(), FNetworkCtrl::Idle);
    EXPECT_FALSE(net->GetClient()->IsConnected());
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, EndedWhileAwayTest,
                         testing::Values(RejoinAnswer::RoomClosed, RejoinAnswer::SettlementAgain,
                                         RejoinAnswer::NobodyListed, RejoinAnswer::Nothing));

// The server pays the hunter what the result screen counts from the settlement's lists, so that the coins shown are
// the coins booked.
class HunterPayoutTest : public OnlineMatchTest, public testing::WithParamInterface<int> {};

TEST_P(HunterPayoutTest, TheServersPayoutIsTheScreensCount) {
    PlayUntilTheMatchRuns(CharGroupType::lm);
    const std::vector<int> chickens{raw->netId, -10001, -10002, -10003};
    peer.Settle({chickens.begin(), chickens.begin() + GetParam()});
    Step(3);
    ASSERT_EQ(level->overType, G_LevelControl::OverType::net);
    const std::array<int, 3>& coin = level->myEndInfo.coin;
    EXPECT_EQ(level->myEndInfo.netCoin, std::accumulate(coin.begin(), coin.end(), 0));
}

INSTANTIATE_TEST_SUITE_P(Caught, HunterPayoutTest, testing::Values(1, 4));

// Playing the server, the peer judges the hunter's swing from where both stand, and tells both players what each did.
TEST_F(OnlineMatchTest, TheServerTellsBothPlayersWhatEachDid) {
    peer.confirms = true;
    PlayUntilTheMatchRuns();
    const Ref<CharacterCtrl> me = net->Myself().CharCtrl;
    const int myId = net->Myself().NetId;
    const Vec3 here = me->object->Position();
    raw->walks = false;
    raw->place = here - Vec3{1, 0, 0};
    Wait(0.5f);

    // The hunter swings at the chicken in front of it, then at nothing behind it.
    raw->Send(ZarnAttackReq, Hex("00 00 00 80 3F 00 00 00 00"));
    ASSERT_TRUE(WaitUntil([&] { return me->HP() == 1; }, 3));
    raw->Send(ZarnAttackReq, Hex("00 00 00 80 BF 00 00 00 00"));
    Step(4);
    EXPECT_EQ(me->HP(), 1);
    EXPECT_EQ(std::ranges::count(raw->types, ZarnAttackRes), 2);

    // The chicken lays an egg where the hunter stands, so the hunter's next step treads on it; its phrase reaches the
    // hunter only, since it has shown it itself.
    int heard = 0;
    net->OnShortMsg.Add(Unowned, [&](const MsgInfo&) { ++heard; });
    me->Net_OnDropEgg(me, raw->place);
    net->SendShortMsg(2, myId);
    ASSERT_TRUE(WaitUntil([&] { return std::ranges::count(raw->types, TreadOnEgg) == 1; }, 3));
    EXPECT_EQ(std::ranges::count(raw->types, LayEggRes), 1);
    EXPECT_EQ(std::ranges::count(raw->types, SMSRes), 1);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(peer.answered[1][LayEggReq], 1);
}

// Another player's character far from the own one collides while a bot that this game moves is near it, so that the bot
// can strike, hook or run into it; far from them all it has no collider.
TEST_F(OnlineMatchTest, AFarPlayerCollidesNearABotMovedHere) {
    peer.botHostIndex = 1;
    PlayUntilTheMatchRuns();
    const Ref<CharacterCtrl> me = net->Myself().CharCtrl;
    const Ref<CharacterCtrl> hunter = net->OtherPlayers().at(raw->netId).CharCtrl;
    const Ref<CharacterCtrl> bot = net->OtherPlayers().at(-10001).CharCtrl;
    ASSERT_TRUE(me && hunter && bot && bot->IsAI);
    raw->walks = false;
    raw->place = {-55, 0, -55};
    Wait(0.5f);
    hunter->object->SetPosition(raw->place);
    ASSERT_GT(Distance(me->Position(), raw->place), 75);
    const auto collidesWithTheBotAt = [&](Vec3 place) {
        bot->object->SetPosition(place);
        Step(2);
        return hunter->charCollider->Enabled();
    };
    EXPECT_TRUE(collidesWithTheBotAt(raw->place + Vec3{2, 0, 0}));
    EXPECT_FALSE(collidesWithTheBotAt(me->Position()));
}

// Playing the server, the peer knocks a chicken that a charging hunter runs past, once a charge, even between two of
// his moves; the game takes the hit as the charge's.
TEST_F(OnlineMatchTest, AChargeThatRunsPastAChickenHitsItOnce) {
    constexpr int32_t DantiChargeReq = 201, DantiChargeHit = 203;
    peer.confirms = true;
    PlayUntilTheMatchRuns();
    const Ref<CharacterCtrl> me = net->Myself().CharCtrl;
    const Vec3 here = me->object->Position();
    const Bytes hunter = ByteWriter{}.Int32(raw->netId).Data();
    raw->walks = false;
    const auto runTo = [&](Vec3 place) {
        raw->place = place;
        Wait(0.3f);
    };
    const auto hits = [&] { return std::ranges::count(raw->types, DantiChargeHit); };
    runTo(here + Vec3{-4, 0, 0});

    // Past her 1 m off, from one move 4 m before her to the next 4 m after: one hit, named for both.
    raw->Send(DantiChargeReq, hunter + Hex("00"));
    Step(2);
    runTo(here + Vec3{4, 0, 1});
    ASSERT_TRUE(WaitUntil([&] { return me->HP() == 1; }, 2));
    EXPECT_EQ(hits(), 1);
    EXPECT_EQ(peer.sent[1][DantiChargeHit], 1);
    EXPECT_EQ(peer.HealthOf(net->Myself().NetId), MatchPeer::Wounded);
    // Back past her in the same charge: nothing more.
    runTo(here + Vec3{-4, 0, 0});
    EXPECT_EQ(hits(), 1);

    // A charge that ends hits nobody; the next one does, but not 3 m off her.
    raw->Send(DantiChargeReq, hunter + Hex("01"));
    Step(2);
    runTo(here + Vec3{4, 0, 0});
    EXPECT_EQ(hits(), 1);
    raw->Send(DantiChargeReq, hunter + Hex("00"));
    Step(2);
    runTo(here + Vec3{4, 0, 3});
    runTo(here + Vec3{-4, 0, 3});
    EXPECT_EQ(hits(), 1);
    runTo(here + Vec3{4, 0, -1});
    ASSERT_TRUE(WaitUntil([&] { return me->HP() == 0; }, 2));
    EXPECT_EQ(hits(), 2);
}

// The hunter's swing goes out with its facing, and the server's answer lands the hit on the chicken it names.
TEST_F(OnlineMatchTest, TheHuntersSwingIsTheServersToLand) {
    PlayUntilTheMatchRuns(CharGroupType::lm);
    const Ref<CharacterCtrl> me = net->Myself().CharCtrl;
    const Ref<CharacterCtrl> chicken = net->OtherPlayers().at(raw->netId).CharCtrl;
    ASSERT_TRUE(me && chicken);
    const Ref<CharacterCtrl> bot = net->OtherPlayers().at(-10001).CharCtrl;

    me->Net_OnAttackStart(me);
    bot->Net_OnAttackStart(bot);
    Step(3);
    const std::vector<Bytes> swings = Me().Payloads(ZarnAttackReq);
    ASSERT_EQ(swings.size(), 1u);
    ASSERT_EQ(swings[0].size(), 9u);
    EXPECT_EQ(swings[0][0], 0);
    ByteReader facing{ByteView{swings[0]}.subspan(1)};
    const Vec3 forward = glm::normalize(me->object->Forward());
    EXPECT_FLOAT_EQ(facing.Float(), forward.x);
    EXPECT_FLOAT_EQ(facing.Float(), forward.z);
    const std::vector<Bytes> botSwings = Me().Payloads(AI_ZarnAttackReq);
    ASSERT_EQ(botSwings.size(), 1u);
    EXPECT_EQ(Bytes(botSwings[0].begin(), botSwings[0].begin() + 4), Hex("EF D8 FF FF"));
    EXPECT_EQ(botSwings[0].size(), 12u);

    const Bytes myId = ByteWriter{}.Int32(net->Myself().NetId).Data();
    const Bytes rawId = ByteWriter{}.Int32(raw->netId).Data();
    peer.Send(1, ZarnAttackRes, Hex("00 00 00 00") + rawId + Hex("00"));  // Nobody swings.
    Step(3);
    EXPECT_EQ(chicken->HP(), 2);
    peer.Send(1, ZarnAttackRes, myId + rawId + Hex("01"));
    Step(3);
    EXPECT_EQ(chicken->HP(), 1);
    peer.Send(1, ZarnAttackRes, myId + Hex("00 00 00 00 01"));  // A miss.
    Step(3);
    EXPECT_EQ(chicken->HP(), 1);
}

// Gears move on the server's word alone: progress at once, the end of the opening one step later.
TEST_F(OnlineMatchTest, GearsOpenAsTheServerSays) {
    PlayUntilTheMatchRuns();
    const Ref<CharacterCtrl> me = net->Myself().CharCtrl;
    const Ref<CharacterCtrl> bot = net->OtherPlayers().at(-10002).CharCtrl;
    me->Net_OnOpenGear(me, 5);
    bot->Net_OnOpenGear(bot, 2);
    me->Net_OnEndOpenGear(me, 5);
    Step(3);
    EXPECT_THAT(Me().Payloads(OpenGearReq), testing::ElementsAre(Hex("05")));
    EXPECT_THAT(Me().Payloads(AI_OpenGearReq), testing::ElementsAre(Hex("EE D8 FF FF 02")));
    EXPECT_THAT(Me().Payloads(CancelOpenGearReq), testing::ElementsAre(Hex("05")));

    peer.Send(1, UpdateGearProgress, Hex("00 00 00 20 42"));
    peer.Send(1, GearFinishRes, Hex("01"));
    peer.Send(1, UpdateGearProgress, Hex("63 00 00 20 42"));  // No such gear: dropped.
    for (int frame = 0; frame < 5 && level->list_gear[0].hp != 40; ++frame) Step();
    EXPECT_FLOAT_EQ(level->list_gear[0].hp, 40);
    EXPECT_FLOAT_EQ(level->list_gear[1].hp, G_LevelControl::FullHp);
    Step();
    EXPECT_FLOAT_EQ(level->list_gear[1].hp, 0);
}

TEST_F(OnlineMatchTest, ChickensAskAndTheServerConfirms) {
    PlayUntilTheMatchRuns();
    const Ref<CharacterCtrl> me = net->Myself().CharCtrl;
    const Ref<CharacterCtrl> bot = net->OtherPlayers().at(-10001).CharCtrl;
    me->Net_OnHelpStart(me, bot, CkHelpType::onHong);
    bot->Net_OnHelpStart(bot, me, CkHelpType::onFloor);
    me->Net_OnDropEgg(me, {1.5f, 0, -2});
    bot->Net_OnCureStart(bot, me);
    Step(3);
    const Bytes myId = ByteWriter{}.Int32(net->Myself().NetId).Data();
    EXPECT_THAT(Me().Payloads(HelpChickenReq),
                testing::ElementsAre(myId + Hex("EF D8 FF FF 01"), Hex("EF D8 FF FF") + myId + Hex("00")));
    EXPECT_THAT(Me().Payloads(LayEggReq), testing::ElementsAre(Hex("00 00 C0 3F 00 00 00 C0")));
    EXPECT_THAT(Me().Payloads(AI_HealingReq), testing::ElementsAre(Hex("EF D8 FF FF") + myId));

    // A bot is put into no box by the server's word, and an escape of nobody changes nothing.
    peer.Send(1, GetInTheBoxRes, Hex("EF D8 FF FF 00 00 00 00"));
    peer.Send(1, EscapeRes, Hex("00 00 00 00"));
    me->Net_SetCkHP(1, false);
    // The bot cured this player: full health at once.
    peer.Send(1, HealingFinishRes, Hex("EF D8 FF FF") + myId);
    for (int frame = 0; frame < 5 && me->HP() != 2; ++frame) Step();
    EXPECT_EQ(me->HP(), 2);
    Step(2);
    EXPECT_EQ(bot->isInBox, CharacterCtrl::Idle);
    EXPECT_FALSE(me->cIsOut);
}

TEST_F(OnlineMatchTest, PhrasesArriveAFrameLateAndBombsGoOff) {
    PlayUntilTheMatchRuns();
    std::vector<std::pair<int, int>> heard;
    net->OnShortMsg.Add(Unowned, [&](const MsgInfo& message) { heard.emplace_back(message.SenderID, message.B); });
    net->SendShortMsg(3, net->Myself().NetId);
    peer.Send(1, SMSRes, Hex("02 EF D8 FF FF"));
    peer.Send(1, SMSRes, Hex("04") + ByteWriter{}.Int32(raw->netId).Data());
    peer.Send(1, SMSRes, Hex("01 00"));  // Too short: dropped.
    peer.Send(1, BombExplodeRes, Hex("00 00 00 00 07 00 00 00 FF FF FF FF 00 00 00 00"));
    Step(4);
    EXPECT_THAT(heard, testing::ElementsAre(std::pair{-10001, 2}, std::pair{raw->netId, 4}));
    EXPECT_THAT(Me().Payloads(SMSReq),
                testing::ElementsAre(Hex("03") + ByteWriter{}.Int32(net->Myself().NetId).Data()));
    for (const auto& gear : level->list_gear) EXPECT_FLOAT_EQ(gear.hp, G_LevelControl::FullHp);
}

// The dog of a shooter whom another game plays is that game's to ask for: this one only waits for the server's.
TEST_F(OnlineMatchTest, OnlyTheShootersOwnGameAsksForHisDog) {
    constexpr int32_t CreateDogReq = 161;
    constexpr int16_t Shooter = 2;
    PlayUntilTheMatchRuns(CharGroupType::ck, Shooter);
    ASSERT_TRUE(level->lmCtrl);
    ASSERT_EQ(level->lmCtrl->charType, CharType::shooter);
    Wait(2);
    EXPECT_TRUE(Me().Payloads(CreateDogReq).empty());
    EXPECT_FALSE(net->dogDat);
}

// The server's dog: news of it before it exists is lost, and every client sends the samples of the dog it holds.
TEST_F(OnlineMatchTest, TheDogIsTheServers) {
    PlayUntilTheMatchRuns();
    const Bytes hunterId = ByteWriter{}.Int32(raw->netId).Data();
    peer.Send(1, DogBeginPursuitRes,
              Hex("01 09 00 00 00") + ByteWriter{}.Int32(net->Myself().NetId).Data() + Hex("00 00 00 00"));
    peer.Send(1, DogBiteAChicken, Hex("EF D8 FF FF 00"));  // A bot: nothing.
    Step(4);
    EXPECT_FALSE(net->dogDat);
    EXPECT_TRUE(Me().Payloads(DogMoveReq).empty());

    // Created by the server: processed, with its id, for the hunter.
    peer.Send(1, CreateDogRes, Hex("01 09 00 00 00") + hunterId + Hex("00 00 40 41 00 00 20 41 00 00 A0 40 07 00"));
    Step(3);
    ASSERT_TRUE(net->dogDat);
    EXPECT_EQ(net->dogDat->netID, 9);
    peer.Send(1, DogMoveRes, Hex("00 49 00 45 00 00"));
    peer.Send(1, DogMoveRes, Hex("00 4A 00 46 00 00"));
    peer.Send(1, SyncDogHPRes, Hex("00 00 48 42"));
    Wait(0.5f);
    EXPECT_FLOAT_EQ(net->dogDat->hp, 50);
    const std::vector<Bytes> samples = Me().Payloads(DogMoveReq);
    ASSERT_GE(samples.size(), 3u);
    EXPECT_LE(samples.size(), 5u);
    EXPECT_EQ(samples.back().size(), 6u);
}

// The server's answers carry the dog's hold: a catch's how long it lasts, a struggle's what is left of it, so that a
// single struggle does not free the chicken. The struggle is counted for the chicken that made it.
TEST_F(OnlineMatchTest, AStruggleShortensTheDogsHold) {
    constexpr int32_t CreateDogReq = 161, DogBeginCaptureReq = 165, DogBeAtkReq = 169;
    peer.confirms = true;
    PlayUntilTheMatchRuns();
    const Bytes hunterId = ByteWriter{}.Int32(raw->netId).Data();
    const Bytes myId = ByteWriter{}.Int32(net->Myself().NetId).Data();
    raw->Send(CreateDogReq, Hex("00 00 00 00 00") + hunterId + Hex("00 00 20 41 00 00 40 41 00 00 80 C0 00 02"));
    Step(4);
    ASSERT_TRUE(net->dogDat);
    // The catch and the end of the bite, as the hunter's game asks for them: with no hold in either.
    raw->Send(DogBeginCaptureReq, Hex("00 00 00 00 00") + myId + Hex("00 00 00 00 00 00 00 00 00"));
    raw->Send(DogBeginCaptureReq, Hex("00 00 00 00 00") + myId + Hex("00 00 00 00 00 00 00 00 01"));
    Step(4);
    ASSERT_EQ(net->dogDat->state, DogData::Holding);
    const float hold = net->dogDat->captrueDt;
    EXPECT_GT(hold, 1);

    net->DogBeAtk({.damage = 0.5f});
    Step(4);
    EXPECT_EQ(net->dogDat->state, DogData::Holding);
    EXPECT_FLOAT_EQ(net->dogDat->captrueDt, hold - 0.5f);
    EXPECT_EQ(peer.answeredFor[net->Myself().NetId][DogBeAtkReq], 1);
    EXPECT_EQ(peer.answeredFor[raw->netId][DogBeAtkReq], 0);
}

TEST_F(OnlineMatchTest, BirdsAndTrapsAreTheServers) {
    PlayUntilTheMatchRuns();
    net->SetupABird({3, 9, -4});
    const Ref<CharacterCtrl> bot = net->OtherPlayers().at(-10003).CharCtrl;
    peer.Send(1, CreateBirdRes, Hex("15 00 00 00 00 00 48 41 00 00 20 42"));
    peer.Send(1, TrapRes, Hex("08 00 00 00 ED D8 FF FF 01"));
    for (int frame = 0; frame < 5 && bot->HP() == 2; ++frame) Step();
    EXPECT_EQ(bot->HP(), 1);
    Step(2);
    const Ref<G_Bird> bird = G_Bird::GetBirdWithNetID(21);
    ASSERT_TRUE(bird);
    EXPECT_EQ(bird->object->Position(), (Vec3{12.5f, 5, 40}));
    EXPECT_THAT(Me().Payloads(CreateBirdReq), testing::ElementsAre(Hex("00 00 40 40 00 00 80 C0")));
}

// The server runs the summoner skills: the latest asker gets the state, and a cast carries its extra values.
TEST_F(OnlineMatchTest, SummonerSkillsAreTheServers) {
    PlayUntilTheMatchRuns();
    std::vector<int> first, second;
    net->SkillInit(3,
                   {Unowned, [&](const SummonerSkill::InGame::SumSkillObj& state) { first.push_back(state.skillID); }});
    net->SkillInit(
        4, {Unowned, [&](const SummonerSkill::InGame::SumSkillObj& state) { second.push_back(state.skillID); }});
    net->BeginSpell({7});
    net->BeginSpell({});
    net->AbortSpell();
    Step(3);
    EXPECT_THAT(Me().Payloads(SkillInitReq), testing::ElementsAre(Hex("03 00 00 00"), Hex("04 00 00 00")));
    EXPECT_THAT(Me().Payloads(BeginSpellReq), testing::ElementsAre(Hex("07 00 00 00"), Bytes{}));
    EXPECT_EQ(Me().Payloads(AbortSpellReq).size(), 1u);

    const Bytes state = SummonerSkill::InGame::SumSkillObj{4}.GetBytes();
    peer.Send(1, SkillInitRes, state);
    peer.Send(1, SkillInitRes, state);
    peer.Send(1, OnStartSpellEvent, ByteWriter{}.Int32(raw->netId).Data());  // No state: dropped.
    Step(3);
    EXPECT_TRUE(first.empty());
    EXPECT_THAT(second, testing::ElementsAre(4, 4));
}
}  // namespace
