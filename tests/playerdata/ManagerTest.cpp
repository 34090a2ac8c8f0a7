#include "data/GManager.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/LastData.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_Item.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/progress/PD_UserSumSkill.h"
#include "playerdata/social/PD_Mail.h"
#include "playerdata/system/PD_Option.h"
#include "support/DeadLink.h"
#include "support/PlayerDataTest.h"

using namespace PlayerData;
using testing::ElementsAre, testing::FieldsAre, testing::StartsWith;

namespace {

// Not at global scope, where names that begin with an underscore are reserved.
using testing::_;

class ManagerTest : public WithDeadLink<PlayerDataTest> {
protected:
    // Books the match over a link that a cut ends, relinks, and books again, as the scene that leads into the lobby
    // does; the first booking fails and the second is answered.
    void BookAcrossACut(const std::function<void()>& beforeRelink = {}) {
        const Ref<LastData> run = LastData::Instance();
        Answers<bool> first, relinked, second;
        run->Net_UpGameReward(first);
        ASSERT_TRUE(WaitUntil([&] { return !first.all.empty(); }, 20));
        EXPECT_FALSE(first.Take());
        if (beforeRelink) beforeRelink();
        PD_Net::Instance()->Net_Relink(relinked);
        ASSERT_TRUE(WaitUntil([&] { return !relinked.all.empty(); }, 20));
        ASSERT_TRUE(relinked.Take());
        run->Net_UpGameReward(second);
        Settle();
        EXPECT_TRUE(second.Take());
    }
    // Books it with an answer that comes after its time-out, relinks, and books again: the first booking hears one
    // failure and the second one success, whatever the late answer does.
    void BookPastItsTimeOut() {
        const Ref<LastData> run = LastData::Instance();
        Answers<bool> first, relinked, second;
        run->Net_UpGameReward(first);
        ASSERT_TRUE(WaitUntil([&] { return !first.all.empty(); }, 20));
        PD_Net::Instance()->Net_Relink(relinked);
        ASSERT_TRUE(relinked.Take());
        run->Net_UpGameReward(second);
        Wait(5);
        EXPECT_FALSE(first.Only());
        EXPECT_TRUE(second.Only());
    }
};

TEST_F(ManagerTest, AnOfflineProfileIsTheSameAfterARestart) {
    EXPECT_THAT(Player()->GetPlayerName(), StartsWith("dj"));
    EXPECT_EQ(Prefs::GetString("CHARLEVEL"), "0|0|0|0|-1|-1|-1|-1|-1|-1|-1");
    Player()->Net_SetPlayerName("Ann", {});
    Player()->Net_SetPlayerAvatar(3, {});
    Player()->LocalDataAdd(
        {{0, 0, 300}, {0, 3, 4}, {1, 4, 0}, {2, 0, 6}, {2, 0, 6}, {3, 3, 7}, {4, 101, 9}, {1, 99, 0}, {2, 9, 1}});
    Player()->PowerClip()->Net_UpPowerClip(3, {});
    Player()->Skin()->SetSkinUse(CharType::hen, SkinType::body, 6, {});
    Player()->Option()->ChanceBoolOne(PD_Option::TypeBool::MUSIC, false);
    Ref<PD_Char> chars = Player()->CharLevel();
    chars->SetCharLevelUp(CharType::hen, 2);
    Player()->LocalDataAdd({{1, 1, 0}});  // The hen again.
    chars->SetCharTalentUp(CharType::hen, 5, 2);
    chars->Net_SetTalentUseByCharType(CharType::hen, 0, 5, {});
    chars->SetPlayerSkillByCharType(CharType::hen, 2);
    chars->AddTalentClip(CharType::hen, 11);
    chars->SetCharTypePowerClipUse(CharType::hen, 3);

    Restart();
    chars = Player()->CharLevel();
    EXPECT_EQ(Prefs::GetString("PLAYER_DATA"), "Coin:250|Ruby:0|AdCoin:0|RMB:4|Portrait:3|Gender:0|LScore:0|CScore:0");
    EXPECT_EQ(Prefs::GetString("SKIN"), "0|1|2|3|8|6,0,0,0|5,0");
    EXPECT_EQ(Prefs::GetString("OPTIONBOOL"), "0:0|1:1|2:1|3:0|4:1");
    EXPECT_EQ(Player()->GetPlayerName(), "Ann");
    EXPECT_EQ(Player()->GetCoin(), 250);
    EXPECT_FALSE(Player()->Option()->GetBoolOne(PD_Option::TypeBool::MUSIC));
    EXPECT_EQ(chars->GetCharLevelByCharType(CharType::hen).level, 2);
    EXPECT_EQ(chars->GetCharLevelByCharType(CharType::hunter).level, 0);
    EXPECT_EQ(chars->GetCharClipByCharType(CharType::hen).num, 9);
    EXPECT_EQ(chars->GetTalentClipByCharType(CharType::hen).num, 11);
    EXPECT_THAT(chars->GetCharTalentByCharType(CharType::hen),
                FieldsAre(_, true, ElementsAre(0, 0, 0, 0, 0, 2, 0, 0, 0)));
    EXPECT_THAT(chars->GetTalentUseByCharType(CharType::hen), ElementsAre(5, -1));
    EXPECT_EQ(chars->GetPlayerSkillByCharType(CharType::hen), 2);
    EXPECT_EQ(chars->GetPowerClipUseByCharType(CharType::hen), 3);
    EXPECT_EQ(Player()->PowerClip()->GetPowerClipInfo(3).level, 1);
    EXPECT_EQ(Player()->PowerClip()->GetPowerClipInfo(3).number, 2);
    EXPECT_EQ(Player()->Skin()->GetSkinUseByChar(CharType::hen)[0], 6);
    EXPECT_TRUE(Player()->Skin()->CheakCharTypeHaveNew(CharType::hen));
    EXPECT_THAT(Player()->Item()->GetAllItemOverage(), ElementsAre(BoxClipInfo{6, 1006, 1}));

    chars->SetCharTypePowerClipUse(CharType::hen, -1);
    Restart();
    EXPECT_EQ(Player()->CharLevel()->GetPowerClipUseByCharType(CharType::hen), -1);
}

TEST_F(ManagerTest, DamagedPreferencesLoseOnlyTheirBadEntries) {
    for (const char* junk : {"", "|,|=:", "\xff\x01", "99,99,99|99=99|-5:1|99", "-2147483648|2147483647,2147483647"}) {
        for (const char* key :
             {"CHARLEVEL", "CHARCLIP", "TALENTLEVEL", "TALENTCLIP", "CHARPLAYERSKILL", "TALENTUSE", "CHARUSE",
              "SKIN",      "SKIN_USE", "CHARMAIN",    "SKINNEW",    "POWERCLIP",       "SKINCLIP",  "OPTIONBOOL",
              "OPTIONINT", "ROOMLOCK", "GAMERECORD",  "MAIL",       "BOXTIME",         "LOGINTYPE"}) {
            Prefs::SetString(key, junk);
        }
        Prefs::SetString("PLAYER_DATA", std::string{"Coin:5|ruby:1|Cash:2|RMB:3|AdCoin:1:1|Coin:9|"} + junk);
        Ref<Manager> player = Player();
        EXPECT_THAT((std::array{player->GetCoin(), player->GetGold(), player->GetRMB(), player->GetAdCoin()}),
                    ElementsAre(9, 0, 3, 0));
        EXPECT_EQ(player->CharLevel()->GetCharLevelByCharType(CharType::cure).level, 0) << junk;
        EXPECT_TRUE(player->Skin()->CheakIsHaveSkinDefault(CharType::hen)) << junk;
        EXPECT_EQ(player->Skin()->GetSkinUseByChar(CharType::hen)[0], 1) << junk;
        Wait(6);
        Restart();
    }
}

TEST_F(ManagerTest, SpendingIsReportedAndTotalsStayInRange) {
    Answers<int> spent;
    LastData::Instance()->Week_OnCoinUse.Add(spent);
    Player()->SetCoin(250, true);
    Player()->SetCoin(100, true);
    EXPECT_EQ(spent.Only(), 150);
    Player()->SetCoinAdd(INT32_MAX, true);
    EXPECT_EQ(Player()->GetCoin(), INT32_MAX);
    Player()->SetCoinAdd(INT32_MIN, true);
    EXPECT_EQ(Player()->GetCoin(), 0);
}

TEST_F(ManagerTest, AnOfflineMatchBooksItsCoinsOnceAndItsExperience) {
    Player()->SetCoinAdd(2000, true);  // The result screen's video.
    const Ref<LastData> run = LastData::Instance();
    run->gameReward = {.group = 0, .isWin = 2, .coin = 30, .adCoin = 2000};
    Answers<bool> booked;
    run->Net_UpGameReward(booked);
    Settle();
    EXPECT_TRUE(booked.Take());
    EXPECT_THAT(run->levelUp, FieldsAre(true, 1));
    run->gameReward.adCoin = 2000;
    run->Net_UpGameReward(booked);
    EXPECT_TRUE(booked.Take());

    Restart();
    Player();
    Settle();
    EXPECT_EQ(Player()->GetCoin(), 2080);
    EXPECT_THAT(Player()->UserData(), FieldsAre(1, 30, _));
}

// A match that the server settled raises the level-up as a booked one does, when the experience booked brought a level,
// and its room is asked about once.
TEST_F(ManagerTest, AServerSettledMatchRaisesTheLevelThatItBrought) {
    GoOnline();
    Serve(GetMyLvReq, Hex("00000000 0A000000"));
    Player()->Net_GetUserData({});
    Settle();
    Serve(GetRoomStateReq, "R:2\n1:0_0_0_2.5_p1_120_30\n7:1_2_0_0.5_me_40_10\n");
    const Ref<LastData> run = LastData::Instance();
    Answers<> settled;
    for (const auto& [level, isUp] : {std::pair{"00000000 28000000", false}, {"01000000 05000000", true}}) {
        Serve(GetMyLvReq, Hex(level));
        run->SetRoomInfo("ip", 5, 1);
        run->net_grInfo.have = true;
        run->Net_GetSettlement(settled);
        Settle();
        EXPECT_EQ(settled.all.size(), 1);
        EXPECT_THAT(run->levelUp, FieldsAre(isUp, isUp ? 1 : 0)) << level;
        settled.all.clear();
    }
    run->levelUp = {};
    run->Net_GetSettlement(settled);
    Settle();
    EXPECT_EQ(settled.all.size(), 1);
    EXPECT_FALSE(run->levelUp.isUp);
    EXPECT_EQ(peer.Payloads(GetRoomStateReq).size(), 2);
}

// The player's level asked for over a link that lies dead, its loss not noticed yet, is asked again once the player is
// signed in anew: a settled match tells its level-up by this read.
TEST_F(ManagerTest, TheLevelAskedForOverADeadLinkLoadsOnceItIsRelinked) {
    GoOnline();
    Serve(SignUpReq, "ok");
    Serve(GetMyLvReq, Hex("01000000 05000000"));
    const size_t before = peer.Payloads(GetMyLvReq).size();
    Answers<SummonerLevel::UserData, bool> loaded;
    ASSERT_TRUE(AskOverADeadLink([&] { Player()->Net_GetUserData(loaded, true); }));
    EXPECT_EQ(peer.Payloads(GetMyLvReq).size(), before + 1);
    EXPECT_TRUE(loaded.Only<1>());
    EXPECT_EQ(Player()->UserData().level, 1);
}

TEST_F(ManagerTest, TheProgressionRecordsFollowEveryChangeWithoutAReload) {
    Player()->Net_GetWeekData();
    Settle();
    Player()->Net_AddPlayerExp(400, {});
    ASSERT_GE(Player()->UserData().level, 2);
    for (const int level : {1, 2}) PD_UserSumLevel::Instance()->GetReward(level, {});
    EXPECT_THAT(Player()->UserData().gotRewards, ElementsAre(1, 2));
    EXPECT_FALSE(Player()->PlayerSkill().lerndSkill.empty());

    const auto before = Player()->WeekData().questProcess;
    std::vector<DailiQuest::WeekAddInfo> counts;
    for (const auto& [quest, progress] : before) counts.push_back({static_cast<DailiQuest::QuestEnum>(quest), 1});
    LastData::Instance()->Week_OnGameEnd(counts);
    Settle();
    EXPECT_FALSE(std::ranges::equal(Player()->WeekData().questProcess, before));
}

TEST_F(ManagerTest, OfflineASummonerSkillCanBeTakenOffAgain) {
    Player()->Net_AddPlayerExp(400, {});
    for (const int level : {1, 2}) PD_UserSumLevel::Instance()->GetReward(level, {});
    const int hen = static_cast<int>(CharType::hen);
    for (int tree = 0; tree < 6; ++tree) PD_UserSumSkill::Instance()->ChangCharEquipSkill(hen, tree, {});
    ASSERT_NE(Player()->PlayerSkill().SelectedTree(hen), -1);

    Answers<SummonerSkill::UserSumSkill, std::string> done;
    PD_UserSumSkill::Instance()->ChangCharEquipSkill(hen, -1, done);
    Settle();
    EXPECT_EQ(done.Only<1>(), "ok");
    Restart();
    EXPECT_EQ(Player()->PlayerSkill().SelectedTree(hen), -1);
}

TEST_F(ManagerTest, AMatchThatTheServerDidNotSettleIsKeptForTheNextTry) {
    GoOnline();
    Serve(GetMyLvReq, Hex("04000000 00000000"));  // Level 4.
    const Ref<LastData> run = LastData::Instance();
    run->gameReward = {.isWin = 1, .coin = 30, .adCoin = 10, .mvpPoint = 4};
    Answers<bool> booked;
    run->Net_UpGameReward(booked);
    Wait(16);
    EXPECT_FALSE(booked.Take());

    const auto settle = LocalBattleResultReq;
    Serve(settle, Hex("01 0300 0400 0500 06000000 07000000 0C000000"));
    run->Net_UpGameReward(booked);
    Settle();
    EXPECT_TRUE(booked.Take());
    EXPECT_EQ(peer.Payloads(settle).back(), Hex("2800 0400 01 00"));
    EXPECT_EQ(run->gameReward.coin, 0);
}

// The backend books the coins of a match that the game hosted itself; the balance shown follows at once, as the
// backend holds it.
TEST_F(ManagerTest, AMatchBookedOnlineBringsTheBackendsNewBalance) {
    GoOnline();
    Serve(GetMyLvReq, Hex("04000000 00000000"));
    Serve(LocalBattleResultReq, Hex("01 0300 0400 0500 06000000 07000000 0C000000"));
    Serve(GetPlayerDataReq, Utf8("PID=7\nAccount=dj1\nPName=Ann\nCoin=540\n"));
    Answers<int, bool> shown;
    Player()->OnCoinChance.Add(shown);
    const Ref<LastData> run = LastData::Instance();
    run->gameReward = {.isWin = 1, .coin = 30, .adCoin = 10, .mvpPoint = 4};
    Answers<bool> booked;
    run->Net_UpGameReward(booked);
    Settle();
    EXPECT_TRUE(booked.Take());
    EXPECT_EQ(Player()->GetCoin(), 540);
    ASSERT_FALSE(shown.all.empty());
    EXPECT_EQ(std::get<0>(shown.all.back()), 540);
}

// A booking whose answer a cut lost, at any byte, was booked all the same: once the player is signed in anew, the
// level record read afresh shows the match's experience, so the booking does not go again, and the lobby shows the
// balance and the level that the backend holds. A booking that the cut lost on its way in goes again.
TEST_F(ManagerTest, ABookingWhoseAnswerACutLostIsBookedOnce) {
    using Way = ScriptedPeer::Way;
    for (const auto& [way, byte] : {std::pair{Way::Out, 0}, {Way::Out, 7}, {Way::In, 3}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(way) << " " << byte);
        if (!db) GoOnline();
        SignInFirst();
        Serve(SignUpReq, "ok");
        Serve(GetMyLvReq, Hex("04000000 0A000000"));
        Serve(GetPlayerDataReq, Utf8("PID=7\nAccount=dj1\nPName=Ann\nCoin=500\n"));
        Player()->Net_GetPlayerData({});  // The lobby's balance, as the backend holds it.
        Settle();
        int booked = 0;
        peer.When(LocalBattleResultReq).AnswerWith(LocalBattleResultRes, [&](const Bytes&) {
            ++booked;  // As the backend books: the experience and the coins.
            Serve(GetMyLvReq, Hex("04000000 50000000"));
            Serve(GetPlayerDataReq, Utf8("PID=7\nAccount=dj1\nPName=Ann\nCoin=540\n"));
            return Hex("01 0300 0400 0500 06000000 07000000 0C000000");
        });
        peer.CutAt({way, 0, byte, way == Way::Out ? LocalBattleResultRes : LocalBattleResultReq});
        const Ref<LastData> run = LastData::Instance();
        run->gameReward = {.isWin = 1, .coin = 30, .adCoin = 10, .mvpPoint = 4};
        BookAcrossACut();
        EXPECT_EQ(booked, 1);
        EXPECT_EQ(peer.Payloads(LocalBattleResultReq).size(), 1u);  // A request cut on its way in is never handled.
        EXPECT_EQ(run->gameReward.coin, 0);
        EXPECT_EQ(Player()->GetCoin(), 540);
        EXPECT_EQ(Player()->UserData().exp, 80);
        EXPECT_THAT(peer.UnsignedFrames(), testing::IsEmpty());
        peer.ForgetReceived();
    }
}

// A booking whose answer comes after its time-out, as the scene into the lobby links again and books anew: the backend
// booked it once, and the late answer, whether it comes while the record is read back or after, neither books it again
// nor answers the first booking a second time.
TEST_F(ManagerTest, ABookingAnsweredAfterItsTimeOutIsBookedOnce) {
    for (const double late : {15.0, 15.02, 15.1, 17.0}) {
        SCOPED_TRACE(late);
        GoOnline();
        Serve(SignUpReq, "ok");
        Serve(GetMyLvReq, Hex("04000000 0A000000"));
        Serve(GetPlayerDataReq, Utf8("PID=7\nAccount=dj1\nPName=Ann\nCoin=500\n"));
        Player()->Net_GetPlayerData({});
        Settle();
        int booked = 0;
        peer.When(LocalBattleResultReq)
            .AnswerWith(LocalBattleResultRes,
                        [&](const Bytes&) {
                            ++booked;
                            Serve(GetMyLvReq, Hex("04000000 50000000"));
                            Serve(GetPlayerDataReq, Utf8("PID=7\nAccount=dj1\nPName=Ann\nCoin=540\n"));
                            return Hex("01 0300 0400 0500 06000000 07000000 0C000000");
                        })
            .After(late);
        const Ref<LastData> run = LastData::Instance();
        run->gameReward = {.isWin = 1, .coin = 30, .adCoin = 10, .mvpPoint = 4};
        BookPastItsTimeOut();
        EXPECT_EQ(booked, 1);
        EXPECT_EQ(run->gameReward.coin, 0);
        EXPECT_EQ(Player()->GetCoin(), 540);
        peer.ForgetReceived();
        Restart();
    }
}

// The result screen's ad coins, booked alone after a match that the server settled, with the link cut on the way: once
// the player is signed in anew, the balance read back tells whether the first send was booked, against the balance read
// just before it. Where the server's settlement booked coins meanwhile, the balance cannot tell, and nothing goes
// again: the player may miss the ad coins, never get them twice.
TEST_F(ManagerTest, AdCoinsWhoseAnswerACutLostAreBookedOnce) {
    using Way = ScriptedPeer::Way;
    struct Case {
        Way way;
        int byte;
        int settledMeanwhile;  // Coins that the server's settlement books while the link is down.
        int booked;
    };
    for (const Case& test : {Case{Way::Out, 0, 0, 1}, Case{Way::Out, 5, 0, 1}, Case{Way::Out, 3, 40, 1},
                             Case{Way::In, 3, 0, 1}, Case{Way::In, 3, 40, 0}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(test.way) << " " << test.byte << " "
                                        << test.settledMeanwhile);
        if (!db) GoOnline();
        SignInFirst();
        Serve(SignUpReq, "ok");
        int total = 500;
        int booked = 0;
        peer.When(GetPlayerDataReq).AnswerWith(GetPlayerDataRes, [&](const Bytes&) {
            return Utf8(Format("PID=7\nAccount=dj1\nPName=Ann\nCoin={0}\n", total));
        });
        peer.When(AddCoinReq).AnswerWith(AddCoinRes, [&](const Bytes& coins) {
            ++booked;
            total += 10;
            EXPECT_EQ(coins, Hex("0A000000"));
            return ByteWriter{}.Int32(total).Data();
        });
        peer.CutAt({test.way, 0, test.byte, test.way == Way::Out ? AddCoinRes : AddCoinReq});
        Player()->SetCoinAdd(10, true);  // The result screen's video.
        const Ref<LastData> run = LastData::Instance();
        run->gameReward = {.adCoin = 10};
        BookAcrossACut([&] { total += test.settledMeanwhile; });
        EXPECT_EQ(booked, test.booked);
        EXPECT_EQ(run->gameReward.adCoin, 0);
        EXPECT_EQ(Player()->GetCoin(), total);
        EXPECT_THAT(peer.UnsignedFrames(), testing::IsEmpty());
        peer.ForgetReceived();
    }
}

// Ad coins whose answer comes after its time-out, while the scene into the lobby links again and books anew, are booked
// once: the balance read back shows them.
TEST_F(ManagerTest, AdCoinsAnsweredAfterTheirTimeOutAreBookedOnce) {
    GoOnline();
    Serve(SignUpReq, "ok");
    int total = 500;
    int booked = 0;
    peer.When(GetPlayerDataReq).AnswerWith(GetPlayerDataRes, [&](const Bytes&) {
        return Utf8(Format("PID=7\nAccount=dj1\nPName=Ann\nCoin={0}\n", total));
    });
    peer.When(AddCoinReq)
        .AnswerWith(AddCoinRes,
                    [&](const Bytes&) {
                        ++booked;
                        total += 10;
                        return ByteWriter{}.Int32(total).Data();
                    })
        .After(15.1);
    const Ref<LastData> run = LastData::Instance();
    run->gameReward = {.adCoin = 10};
    BookPastItsTimeOut();
    EXPECT_EQ(booked, 1);
    EXPECT_EQ(Player()->GetCoin(), 510);
}

// What tells a booking whose answer a cut lost is what every booking changes: at the top level, where the backend books
// no experience, the coins; for a ranked match the games counted on the player's side, whatever the coins did
// meanwhile. Experience from elsewhere does not make a booking that the cut lost on its way in count as booked.
TEST_F(ManagerTest, ABookingIsToldBookedByWhatEveryBookingChanges) {
    using Way = ScriptedPeer::Way;
    const int top = SummonerLevel::maxLevel() - 1;
    const auto level = [](int value, int exp) { return ByteWriter{}.Int32(value).Int32(exp).Data(); };
    const auto coins = [](int total) { return Utf8(Format("PID=7\nAccount=dj1\nPName=Ann\nCoin={0}\n", total)); };
    const auto standing = [](int games) {
        return ByteWriter{}.UInt8(1).Int16(3).Int16(4).Int16(5).Int32(games).Int32(2).Int32(12).Data();
    };
    struct Case {
        const char* name;
        Way way;
        bool isRanked;
        int level;
        int expAfter;    // Booked by the match, or where the cut lost it, brought by something else.
        int coinsAfter;  // From 500, with 40 sent.
    };
    for (const Case& test : {Case{"top level", Way::Out, false, top, 0, 540},
                             Case{"ranked, coins spent meanwhile", Way::Out, true, top, 0, 510},
                             Case{"lost on its way in, experience from elsewhere", Way::In, false, 4, 50, 500}}) {
        SCOPED_TRACE(test.name);
        if (!db) GoOnline();
        GameData::GManager::Instance().roomType = test.isRanked ? GameRoomType::vs : GameRoomType::match;
        Serve(SignUpReq, "ok");
        Serve(GetMyLvReq, level(test.level, 10 * (test.level != top)));
        Serve(GetPlayerDataReq, coins(500));
        Serve(BattleGroupSelectedReq, standing(6));
        // The lobby shows the balance that the backend holds and, before a ranked match, the standing.
        Player()->Net_GetPlayerData({});
        if (test.isRanked) PD_UserSeasonData::Instance()->LoadUserData({}, true);
        Settle();
        Player()->SetCoinAdd(10, true);  // The result screen's video.
        int booked = 0;
        peer.When(LocalBattleResultReq).AnswerWith(LocalBattleResultRes, [&](const Bytes&) {
            ++booked;
            Serve(GetMyLvReq, level(test.level, test.level == top ? 0 : 80));
            Serve(GetPlayerDataReq, coins(test.coinsAfter));
            Serve(BattleGroupSelectedReq, standing(7));
            return standing(7);
        });
        peer.CutAt({test.way, 0, 3, test.way == Way::Out ? LocalBattleResultRes : LocalBattleResultReq});
        const Ref<LastData> run = LastData::Instance();
        run->gameReward = {.isWin = 1, .coin = 30, .adCoin = 10, .mvpPoint = 4};
        BookAcrossACut([&] {
            if (test.way == Way::In) Serve(GetMyLvReq, level(test.level, test.expAfter));
        });
        EXPECT_EQ(booked, 1);
        EXPECT_EQ(peer.Payloads(LocalBattleResultReq).size(), 1u);
        EXPECT_EQ(run->gameReward.coin, 0);
        peer.ForgetReceived();
    }
    GameData::GManager::Instance().roomType = GameRoomType::match;
}

// A booking that nothing cuts sends what it always has: the level record read, the booking, and the reads of the
// balance and the level that follow it. What a lost answer would be told by is taken from what the game holds.
TEST_F(ManagerTest, ABookingWithNoCutSendsOnlyTheBookingAndItsReads) {
    GoOnline();
    Serve(GetMyLvReq, Hex("04000000 0A000000"));
    Serve(BattleGroupSelectedReq, Hex("01 0300 0400 0500 06000000 02000000 0C000000"));
    Serve(LocalBattleResultReq, Hex("01 0300 0400 0500 07000000 02000000 0C000000"));
    for (const bool isRanked : {false, true}) {
        SCOPED_TRACE(isRanked ? "ranked" : "plain");
        GameData::GManager::Instance().roomType = isRanked ? GameRoomType::vs : GameRoomType::match;
        if (isRanked) PD_UserSeasonData::Instance()->LoadUserData({}, true);
        Settle();
        peer.ForgetReceived();
        const Ref<LastData> run = LastData::Instance();
        run->gameReward = {.isWin = 1, .coin = 30, .adCoin = 10, .mvpPoint = 4};
        Answers<bool> booked;
        run->Net_UpGameReward(booked);
        Settle();
        EXPECT_TRUE(booked.Take());
        std::vector<int32_t> sent;
        for (const ScriptedPeer::Frame& frame : peer.Frames()) {
            if (frame.type != static_cast<int32_t>(KeepAliveReq)) sent.push_back(frame.type);
        }
        EXPECT_THAT(sent, ElementsAre(static_cast<int32_t>(GetMyLvReq), static_cast<int32_t>(LocalBattleResultReq),
                                      static_cast<int32_t>(GetPlayerDataReq), static_cast<int32_t>(GetMyLvReq)));
    }
    GameData::GManager::Instance().roomType = GameRoomType::match;
}

TEST_F(ManagerTest, RenamingTellsSuccessATakenNameAndFailureApart) {
    GoOnline();
    Answers<int> verdict;
    for (const auto& [name, answer, expected] : {std::tuple{"Bo", "Bo exists", 1}, {"Bo", "no", 2}, {"k", "ok", 0}}) {
        Serve(ChangeNameReq, answer);
        Player()->Net_SetPlayerName(name, verdict);
        Settle();
        EXPECT_EQ(verdict.Take(), expected) << answer;
    }
    Ignore(ChangeNameReq);
    Player()->Net_SetPlayerName("time", verdict);
    WaitForTimeout();
    EXPECT_EQ(verdict.Take(), 2);
    EXPECT_EQ(Prefs::GetString("PLAYER_NAME"), "k");
}

// A name chosen over a link that lies dead, its loss not noticed yet, is sent again once the player is signed in anew.
TEST_F(ManagerTest, ANameChosenOverADeadLinkIsStoredOnceItIsRelinked) {
    GoOnline();
    Serve(SignUpReq, "ok");
    Serve(ChangeNameReq, "ok");
    Answers<int> verdict;
    ASSERT_TRUE(AskOverADeadLink([&] { Player()->Net_SetPlayerName("Bo", verdict); }));
    EXPECT_EQ(peer.Payloads(ChangeNameReq).size(), 1u);
    EXPECT_EQ(verdict.Only(), 0);
    EXPECT_EQ(Prefs::GetString("PLAYER_NAME"), "Bo");
}

TEST_F(ManagerTest, TheServersCoinTotalIsMirroredAndAFailureChangesNothing) {
    GoOnline();
    Answers<bool> done;
    Player()->Net_SetCoinAdd(-500, done);
    WaitForTimeout();
    EXPECT_FALSE(done.Take());
    EXPECT_EQ(Player()->GetCoin(), 500);
    Serve(AddCoinReq, Hex("00000000"));
    Player()->Net_SetCoinAdd(-500, done);
    Settle();
    EXPECT_TRUE(done.Take());
    EXPECT_THAT(Prefs::GetString("PLAYER_DATA"), StartsWith("Coin:0|"));
}

// The backend keeps one caller an operation, so a second request sent at once would take the first one's answer.
TEST_F(ManagerTest, RequestsThatOverlapAreEachAnswered) {
    GoOnline();
    Serve(AddCoinReq, Hex("2C010000"));
    Answers<bool> first, second;
    Player()->Net_SetCoinAdd(-100, first);
    Player()->Net_SetCoinAdd(-100, second);
    Settle();
    EXPECT_TRUE(first.Only());
    EXPECT_TRUE(second.Only());
    EXPECT_EQ(peer.Payloads(AddCoinReq).size(), 2);

    Serve(GetRoomStateReq, "NotFinish");
    Answers<PD_Mail::GameRecordInfo, std::string> room5, room6;
    Player()->Mail()->Net_GetGameRecordInfo("ip", 5, 0, room5);
    Player()->Mail()->Net_GetGameRecordInfo("ip", 6, 0, room6);
    Settle();
    EXPECT_EQ(room5.Only().roomId, 5);
    EXPECT_EQ(room6.Only().roomId, 6);
}

TEST_F(ManagerTest, TheLoginTypesOfTheDeviceLoadOnceEachAndNeverApple) {
    using Types = std::vector<int>;
    for (const auto& [stored, last, types, lastType] :
         {std::tuple{"1|3|1", 2, Types{1, 3}, 2}, {"5", 6, Types{}, -1}, {"x|4|", 5, Types{4}, 5}}) {
        Prefs::SetString("LOGINTYPE", stored);
        Prefs::SetInt("WXLOGIN", last);
        Restart();
        const Ref<LastData> run = LastData::Instance();
        EXPECT_EQ(run->GetListLoginType(), types) << stored;
        EXPECT_FALSE(run->HaveAppleLogin());
        EXPECT_EQ(run->loginTypeLast, lastType) << last;
    }
    LastData::Instance()->AddListLoginType(0);
    LastData::Instance()->AddListLoginType(4);
    EXPECT_EQ(Prefs::GetString("LOGINTYPE"), "x|4|");
    LastData::Instance()->AddListLoginType(2);
    EXPECT_EQ(Prefs::GetString("LOGINTYPE"), "4|2");
}

TEST_F(ManagerTest, LoggingOutEndsTheOnlineObjectsButNotTheRun) {
    GoOnline();
    const Ref<Manager> online = Player();
    const Ref<LastData> run = LastData::Instance();
    run->ResetGameInfo();
    Step(2);
    EXPECT_FALSE(online || db);
    EXPECT_TRUE(run);
    EXPECT_FALSE(Player()->GetDBClient());
}

TEST_F(ManagerTest, AFinishedGuideIsSentUntilAcceptedAndKeptLocally) {
    GoOnline();
    const auto get = GetTutorialProgressReq, update = UpdateTutorialProgressReq;
    Serve(get, Hex("04000000"));
    GuideHelper::Instance()->LoadSelectionGuide("7", {}, db);
    Settle();
    GuideHelper::Instance()->SetGuideState(GuideMode::OpenBox0);
    Step(3);
    Serve(update, "ok");
    Wait(40);
    EXPECT_THAT(peer.Payloads(update), ElementsAre(Hex("0C000000"), Hex("0C000000")));

    Restart();
    Answers<int> mask;
    GuideHelper::Instance()->LoadSelectionGuide("7", mask, {});
    EXPECT_EQ(mask.Only(), 12);
}

TEST_F(ManagerTest, AGuideMaskThatTheBackendRefusesIsSentAgainAfterAWhileNotEveryFrame) {
    GoOnline();
    const auto update = UpdateTutorialProgressReq;
    Serve(GetTutorialProgressReq, Hex("04000000"));
    GuideHelper::Instance()->LoadSelectionGuide("7", {}, db);
    Settle();
    Serve(update, "refused");
    GuideHelper::Instance()->SetGuideState(GuideMode::OpenBox0);
    Wait(12);
    EXPECT_EQ(peer.Payloads(update).size(), 3u) << "at once, then every five seconds";
    Serve(update, "ok");
    Wait(6);
    EXPECT_EQ(peer.Payloads(update).size(), 4u);
    Wait(10);
    EXPECT_EQ(peer.Payloads(update).size(), 4u) << "accepted";
}

TEST_F(ManagerTest, AGuideFinishedDuringAnUploadIsSentOnceThatOneIsAnswered) {
    GoOnline();
    const auto update = UpdateTutorialProgressReq;
    Serve(GetTutorialProgressReq, Hex("04000000"));
    GuideHelper::Instance()->LoadSelectionGuide("7", {}, db);
    Settle();
    peer.When(update).Answer(UpdateTutorialProgressRes, "ok").After(1);
    GuideHelper::Instance()->SetGuideState(GuideMode::OpenBox0);
    Step(3);
    GuideHelper::Instance()->SetGuideState(GuideMode::PowerClipUp);
    Step(3);
    EXPECT_EQ(peer.Payloads(update).size(), 1);
    Wait(4);
    EXPECT_THAT(peer.Payloads(update), ElementsAre(Hex("0C000000"), Hex("1C000000")));
}

// A load of the guides' progress that a cut lost is no record of guides not done: the lobby shows none of them until
// the mask has been read again on the mended link, and a guide finished meanwhile joins the mask that was read.
TEST_F(ManagerTest, AGuidesLoadThatACutLostShowsNoGuideUntilItIsReadAgain) {
    GoOnline();
    Serve(SignUpReq, "ok");
    Serve(GetTutorialProgressReq, Hex("04000000"));  // LmMatch done.
    Serve(UpdateTutorialProgressReq, "ok");
    peer.CutAt({ScriptedPeer::Way::In, 0, 3, GetTutorialProgressReq});
    const Ref<GuideHelper> guides = GuideHelper::Instance();
    Answers<int> mask;
    guides->LoadSelectionGuide("7", mask, db);
    ASSERT_TRUE(WaitUntil([&] { return !mask.all.empty(); }, 20));
    EXPECT_LT(mask.Take(), 0);
    EXPECT_EQ(peer.LandedCuts().size(), 1u);
    EXPECT_TRUE(guides->IsGuideComplete(GuideMode::LmMatch));
    EXPECT_TRUE(guides->IsGuideComplete(GuideMode::PowerClipUp));  // Not known to be undone either.
    guides->SetGuideState(GuideMode::OpenBox0);
    ASSERT_TRUE(WaitUntil([&] { return guides->IsKnown(); }, 5));
    Settle();
    EXPECT_TRUE(guides->IsGuideComplete(GuideMode::LmMatch));
    EXPECT_TRUE(guides->IsGuideComplete(GuideMode::OpenBox0));
    EXPECT_FALSE(guides->IsGuideComplete(GuideMode::PowerClipUp));
    EXPECT_THAT(peer.Payloads(UpdateTutorialProgressReq), ElementsAre(Hex("0C000000")));
}

}  // namespace
