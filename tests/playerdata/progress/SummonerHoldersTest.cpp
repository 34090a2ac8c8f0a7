/*
 * Exercises the summoner's level and skill holders, which build on each other: experience raises
 * the level, claiming a level's reward teaches a skill, and an upgrade takes the skill tree
 * further. Offline the holders decide for themselves and keep their records in text files; online
 * they change a record on the backend's word and leave the files as they were. The callbacks note
 * each answer in `heard` together with the record as it stands when the answer is delivered.
 */
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/progress/PD_UserSumSkill.h"
#include "playerdata/progress/ProgressTest.h"
#include "support/DeadLink.h"

using namespace PlayerData;
using enum DBMsgType;
using testing::ElementsAre;
using testing::SizeIs;

namespace {

// In the game's books, level 1 is reached with 40 experience and teaches skill 6, the first of the chickens' tree 2.
class SummonerHoldersTest : public WithDeadLink<ProgressTest> {
protected:
    using Level = PD_UserSumLevel::Record;
    using Skills = PD_UserSumSkill::Record;

    static Ref<PD_UserSumLevel> Levels() { return PD_UserSumLevel::Instance(); }
    static Ref<PD_UserSumSkill> SkillHolder() { return PD_UserSumSkill::Instance(); }

    Callback<const Level&, std::string> NoteLevel() {
        return {Unowned, [this](const Level& record, std::string result) {
                    heard.push_back(Format("{0} {1},{2}", result, record.level, record.exp));
                }};
    }

    Callback<const Skills&, std::string> NoteSkills() {
        return {Unowned, [this](const Skills& record, std::string result) {
                    // Tree -1 means that side 1, the chickens, has no tree selected.
                    heard.push_back(
                        Format("{0} tree {1} level {2}", result, record.SelectedTree(1), record.GetSkillTreeLv(2)));
                }};
    }

    void Claim(int level) {
        Levels()->GetReward(level, {Unowned, [this](int lv, const Level&, std::string result) {
                                        heard.push_back(Format("{0} {1}", result, lv));
                                    }});
    }
};

TEST_F(SummonerHoldersTest, OfflineLevelsAndSkillsSurviveARestart) {
    StartOffline();
    // At level 0 the reward of level 1 is refused. The 45 experience then pay the 40 for level 1
    // and leave 5, after which one claim is granted and the next is not.
    Claim(1);
    Levels()->AddExp(45, NoteLevel());
    Claim(1);
    Claim(1);
    EXPECT_THAT(Heard(), ElementsAre("illega 1", "ok 1,5", "ok 1", "rewarded 1"));

    // Tree 2 is refused for side 0. The note of this refusal shows tree 2 all the same, because
    // the answers are delivered after the next call has selected it for side 1.
    SkillHolder()->ChangCharEquipSkill(0, 2, NoteSkills());
    SkillHolder()->ChangCharEquipSkill(1, 2, NoteSkills());
    // The step to level 2 costs 4000, so one coin less is refused and changes nothing.
    Manager::Instance()->SetCoin(3999, false);
    SkillHolder()->UpgradeSumSkill(2, NoteSkills());
    EXPECT_THAT(Heard(), ElementsAre("charerror tree 2 level 1", "ok tree 2 level 1", "not enough tree 2 level 1"));
    Manager::Instance()->SetCoin(4000, false);
    SkillHolder()->UpgradeSumSkill(2, NoteSkills());
    EXPECT_THAT(Heard(), ElementsAre("ok tree 2 level 2"));

    RestartOffline();
    // The first line holds level and experience, the second the levels whose reward has been
    // claimed.
    EXPECT_EQ(File("SummonerLevel.txt"), "1,5\r\n1,");
    EXPECT_EQ(Levels()->PlayerData(), (Level{1, 5, {1}}));
    EXPECT_THAT(SkillHolder()->UserData().lerndSkill, ElementsAre(6, 7));
    EXPECT_EQ(SkillHolder()->UserData().SelectedTree(1), 2);
}

// A second tap on the upgrade before the first is answered buys the level after it, not the same level again.
TEST_F(SummonerHoldersTest, TwoUpgradesAtOnceBuyTwoLevelsInTurn) {
    StartOffline();
    Levels()->AddExp(45, NoteLevel());
    Claim(1);
    Settle();
    heard.clear();
    // Enough for the 4000 step twice over. The second tap is priced as the step to level 3, for
    // which the 4000 left are too few, so both notes show level 2.
    Manager::Instance()->SetCoin(8000, false);
    SkillHolder()->UpgradeSumSkill(2, NoteSkills());
    SkillHolder()->UpgradeSumSkill(2, NoteSkills());
    EXPECT_THAT(Heard(), ElementsAre("ok tree -1 level 2", "not enough tree -1 level 2"));

    Restart();
    StartOnline();
    peer.When(InAppPurchaseReq).Answer(InAppPurchaseRes, "ok");
    SkillHolder()->UpgradeSumSkill(2, NoteSkills());
    SkillHolder()->UpgradeSumSkill(2, NoteSkills());
    EXPECT_THAT(Heard(), ElementsAre("ok tree -1 level 1", "ok tree -1 level 2"));
    // The second request is made up only after the first answer has raised the level, so the
    // numbers differ: 40201 buys level 1 and 40202 level 2.
    EXPECT_THAT(peer.Payloads(InAppPurchaseReq),
                ElementsAre(ByteWriter{}.Int32(40201).Data(), ByteWriter{}.Int32(40202).Data()));
}

TEST_F(SummonerHoldersTest, DamagedFilesAreSetAside) {
    // An empty file counts as damaged too, and so does "3,1", which lacks the second line of a
    // saved record.
    for (const std::string damaged : {"", "3,1", "\xFF\xFE\n\x01\n"}) {
        DataFolder::Write("SummonerLevel.txt", damaged);
        DataFolder::Write("UserSumSkill.txt", damaged);
        // The files must lie there before the restart, as the holders read them when they are
        // built anew.
        RestartOffline();
        Levels()->LoadUserData(NoteLevel(), false);
        // Damage is not reported to the caller: the load answers "ok" with an empty record.
        EXPECT_THAT(Heard(), ElementsAre("ok 0,0"));
        EXPECT_EQ(File("UserSumSkill.txt"), Skills{}.Seriliza());
        EXPECT_TRUE(WasSetAside("SummonerLevel.txt", damaged));
        EXPECT_TRUE(WasSetAside("UserSumSkill.txt", damaged));
    }
}

TEST_F(SummonerHoldersTest, OnlineTheLevelMirrorsWhatTheBackendAccepts) {
    StartOnline();
    PD_UserSumLevel::OnLevelUpEvent->Add(
        Unowned, [this](const std::vector<int32_t>& levels) { heard.push_back("up " + Join(levels, " ")); });
    Levels()->LoadUserData(NoteLevel(), false);
    WaitForTimeout();
    // Two little-endian Int32: level 0, then 10 experience.
    peer.When(GetMyLvReq).Answer(GetMyLvRes, Hex("00000000 0A000000"));
    Levels()->LoadUserData(NoteLevel(), false);
    Levels()->LoadUserData(NoteLevel(), true);
    EXPECT_THAT(Heard(), ElementsAre("faild 0,0", "ok 0,10", "ok 0,10"));

    peer.When(GetPlayerExpReq).Answer(GetPlayerExpRes, "no");
    // A refusal is passed on in the backend's own word, and the 101 experience are not added.
    Levels()->AddExp(101, NoteLevel());
    EXPECT_THAT(Heard(), ElementsAre("no 0,10"));
    peer.When(GetPlayerExpReq).Answer(GetPlayerExpRes, "ok");
    peer.When(PlayerLevelUpAwardReq).Answer(PlayerLevelUpAwardRes, "ok");
    // 10 + 101 makes 111 experience: 40 go into level 1 and 70 into level 2, which leaves 1. Both
    // levels come in one event, ahead of the caller's answer.
    Levels()->AddExp(101, NoteLevel());
    Claim(1);
    EXPECT_THAT(Heard(), ElementsAre("up 1 2", "ok 2,1", "ok 1"));
    EXPECT_THAT(peer.Payloads(PlayerLevelUpAwardReq), ElementsAre(Hex("0100")));
    // The claim reached the other holder as well: it has learned skill 6.
    EXPECT_THAT(SkillHolder()->UserData().lerndSkill, ElementsAre(6));
    EXPECT_EQ(File("SummonerLevel.txt"), "0,0\r\n");
}

// A level's reward claimed over a link that lies dead, its loss not noticed yet, is claimed again once the player is
// signed in anew, and once.
TEST_F(SummonerHoldersTest, AClaimOverADeadLinkGoesAgainOnceItIsRelinked) {
    SignInOnline();
    peer.When(PlayerLevelUpAwardReq).Answer(PlayerLevelUpAwardRes, "ok");
    ASSERT_TRUE(AskOverADeadLink([&] { Claim(1); }));
    // The first request never reached the peer, so the one payload is the resend.
    EXPECT_THAT(peer.Payloads(PlayerLevelUpAwardReq), SizeIs(1));
    EXPECT_THAT(Heard(), ElementsAre("ok 1"));
}

// A claim that the backend granted, its answer lost with the link, is refused as rewarded when it goes again, and shows
// as granted.
TEST_F(SummonerHoldersTest, AResendRefusedAsRewardedShowsTheRewardGranted) {
    SignInOnline();
    ASSERT_TRUE(LoseTheAnswer(PlayerLevelUpAwardReq, PlayerLevelUpAwardRes, Utf8("rewarded"), [&] { Claim(1); }));
    // Both claims arrived here. The refusal of the second is turned into "ok" because it is a
    // resend; a fresh claim of a reward already taken is told "rewarded", as in the offline test.
    EXPECT_THAT(peer.Payloads(PlayerLevelUpAwardReq), SizeIs(2));
    EXPECT_THAT(Heard(), ElementsAre("ok 1"));
}

TEST_F(SummonerHoldersTest, ALogoutFailsTheWaitingRequestsAndLeavesTheFilesAlone) {
    StartOnline();
    Levels()->AddExp(50, NoteLevel());
    Levels()->AddExp(50, NoteLevel());
    // Two requests are waiting when the connection's object goes, and a third is made afterwards.
    // All three still get an answer, with the record unchanged.
    Destroy(db->object);
    Settle();
    Levels()->AddExp(50, NoteLevel());
    EXPECT_THAT(Heard(), ElementsAre("timeout 0,0", "timeout 0,0", "timeout 0,0"));
    EXPECT_EQ(File("SummonerLevel.txt"), "0,0\r\n");
}

TEST_F(SummonerHoldersTest, OnlineSkillsChangeOnlyWhenTheBackendAgrees) {
    StartOnline();
    // The load's callback carries no result, so the word "loaded" takes its place and NoteSkills
    // does the formatting.
    const Callback<const Skills&> noteLoad{Unowned, [this](const Skills& record) { NoteSkills()(record, "loaded"); }};
    peer.When(GetMySkillReq).Answer(GetMySkillRes, "what?");
    SkillHolder()->LoadUserData(noteLoad, false);
    EXPECT_THAT(Heard(), ElementsAre("loaded tree -1 level 0"));
    // The selected trees come first, one for each side, then the learned skills. Skill 6 alone
    // makes level 1 of tree 2.
    peer.When(GetMySkillReq).Answer(GetMySkillRes, "-1,-1,\n6,\n");
    SkillHolder()->LoadUserData(noteLoad, false);
    EXPECT_THAT(Heard(), ElementsAre("loaded tree -1 level 1"));

    SkillHolder()->ChangCharEquipSkill(1, 2, NoteSkills());
    WaitForTimeout();
    EXPECT_THAT(Heard(), ElementsAre("timeout tree -1 level 1"));
    // For this request an empty answer is the agreement and reaches the caller as "ok", while
    // "unlern" is a refusal and leaves the selection at -1.
    for (const auto& [answer, outcome] : {std::pair{"unlern", "unlern tree -1 level 1"}, {"", "ok tree 2 level 1"}}) {
        peer.When(UpdateMySelectedSkillReq).Answer(UpdateMySelectedSkillRes, answer);
        SkillHolder()->ChangCharEquipSkill(1, 2, NoteSkills());
        EXPECT_THAT(Heard(), ElementsAre(outcome));
    }

    peer.When(InAppPurchaseReq).Answer(InAppPurchaseRes, "ok");
    SkillHolder()->UpgradeSumSkill(2, NoteSkills());
    EXPECT_THAT(Heard(), ElementsAre("ok tree 2 level 2"));
    EXPECT_THAT(peer.Payloads(InAppPurchaseReq), ElementsAre(ByteWriter{}.Int32(40202).Data()));
    EXPECT_EQ(File("UserSumSkill.txt"), Skills{}.Seriliza());
}

}  // namespace
