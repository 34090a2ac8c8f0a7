/*
 * Pins down the summoner's level record and skill trees through the status strings, records and
 * text forms that their calls leave behind. The level tests run on a small book written in place,
 * and calls within a test share one user record and one goods list, so later expectations build on
 * earlier calls. The skill tests change the learned list through LernSkill or directly, which also
 * reaches states that learning in order can't produce.
 */
#include "data/books/SummonerLevel.h"
#include "data/books/UserSumSkill.h"
#include "data/records/UserLevelExtension.h"
#include "data/records/UserSkillExtension.h"
#include "data/text/TextLocaliza.h"
#include "support/AppTest.h"

using namespace SummonerSkill;
using GoodsBook::GoodsInfo;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using UserData = SummonerLevel::UserData;

class SummonerLevelTest : public AppTest {
protected:
    // The items stand in the order 2, 0, 1, 3, yet slInfoList[1] must be level 1. That level also
    // has a ruby good outside upgradeReward, which tells the two sorts of reward apart.
    const SummonerLevel book{XmlNode::Parse(R"(<Store><Config enable="1"/><ItemStore>
        <Item lv="2" upgradeExp="300"><upgradeReward><Goods label="coin" value="2"/></upgradeReward></Item>
        <Item lv="0" upgradeExp="100"><upgradeReward/></Item>
        <Item lv="1" upgradeExp="200">
          <Goods label="ruby" value="9"/><upgradeReward><Goods label="coin" value="1"/></upgradeReward>
        </Item>
        <Item lv="3" upgradeExp="400"><upgradeReward/></Item></ItemStore></Store>)",
                                            "levels.xml")};
    UserData user;
    GoodsBook::GoodsList goods;
};

TEST_F(SummonerLevelTest, ExperienceCarriesOverSeveralLevelsAndEndsAtTheTop) {
    // 350 pays 100 for level 0 and 200 for level 1, which leaves 50 at level 2. The goods are the
    // coins of the two levels reached; the ruby isn't paid here.
    EXPECT_EQ(book.AddExp(350, user, goods), "ok");
    EXPECT_EQ(user, (UserData{2, 50}));
    EXPECT_THAT(GoodsInfo::GoodsToBoxClipInfo(goods), ElementsAre(BoxClipInfo{0, 0, 1}, BoxClipInfo{0, 0, 2}));
    // 50 + 999 covers the 300 of level 2 and reaches the top, where the surplus is dropped and
    // more experience is refused.
    EXPECT_EQ(book.AddExp(999, user, goods), "ok");
    EXPECT_EQ(book.AddExp(1, user, goods), "faild");
    EXPECT_EQ(user, (UserData{3, 0}));
}

TEST_F(SummonerLevelTest, AReachedLevelIsClaimedOnce) {
    user.level = 1;
    EXPECT_EQ(book.GotLvReward(2, user, goods), "illega");
    EXPECT_EQ(book.GotLvReward(-1, user, goods), "illega");
    EXPECT_EQ(book.GotLvReward(1, user, goods), "ok");
    EXPECT_EQ(goods, book.slInfoList[1].rewards);
    // A repeated claim also empties the list, so the goods of the first claim can't be granted
    // again from it.
    EXPECT_EQ(book.GotLvReward(1, user, goods), "rewarded");
    EXPECT_THAT(goods, IsEmpty());
    EXPECT_THAT(UserLevelExtension::GetRewardsList(book.slInfoList[1]),
                ElementsAre(BoxClipInfo{0, 1, 9}, BoxClipInfo{0, 0, 1}));
}

TEST_F(SummonerLevelTest, TheRecordHasAByteAndATextForm) {
    const UserData sample{5, 40, {1, 3}};
    // Little-endian 32-bit values: level, experience, then the list up to the end. Two spare bytes
    // are ignored, but a cut experience value throws.
    EXPECT_EQ(sample.Data(), FromHex("05000000 28000000 01000000 03000000"));
    user.SetData(FromHex("05000000 28000000 01000000 03000000 FFFF"));
    EXPECT_EQ(user, sample);
    EXPECT_THROW(user.SetData(FromHex("06000000 2800")), FormatError);

    EXPECT_EQ(UserLevelExtension::Seriliza({}), "0,0\r\n");
    EXPECT_EQ(UserLevelExtension::Seriliza(user), "5,40\r\n1,3,");
    // A text must be read as a whole before the record changes: the last one fails on y after a
    // valid 7,1 and still leaves 5,40.
    for (const char* damaged : {"", "7", "7,x", "7,1\r\n2,y,"}) {
        EXPECT_THROW(UserLevelExtension::Deseriliza(user, damaged), FormatError) << damaged;
        EXPECT_EQ(user, sample);
    }
    UserLevelExtension::Deseriliza(user, "3,15\r\n1,0,");
    EXPECT_EQ(user, (UserData{3, 15, {1, 0}}));
    UserLevelExtension::Deseriliza(user, "3,15");
    EXPECT_EQ(user, (UserData{3, 15}));
}

// With the game's own book: tree 1 is skills 3 to 5, for chickens; tree 3 is skills 9 to 11, for hunters.
class SummonerSkillTest : public AppTest {
protected:
    UserSumSkill user;
};

TEST_F(SummonerSkillTest, TheKindOfASkillFollowsFromItsIdAsWritten) {
    const auto load = [](const std::string& skills) {
        return SkillBook{XmlNode::Parse("<SumSkill><SkillInfo>" + skills + "</SkillInfo><SkillTree/></SumSkill>", "b")};
    };
    // The type is chosen from the ID text but the key from its number: 07 is found under 7 and yet
    // isn't a SkillCKSpdUp.
    const SkillBook book = load("<Skill ID='6' spdScale='1.5'/><Skill ID='07' spdScale='1'/><Skill ID='15' GeHP='9'/>");
    EXPECT_EQ(dynamic_cast<SkillCKSpdUp&>(*book.skillInfoStore.At(6)).spdScale, 1.5f);
    EXPECT_EQ(dynamic_cast<SkillCKSpdUp*>(book.skillInfoStore.At(7).get()), nullptr);
    EXPECT_EQ(dynamic_cast<SkillReperGE&>(*book.skillInfoStore.At(15)).GeHP, 9);
    EXPECT_EQ(book.GetPrefixSkill(6), NoSkill);
    EXPECT_THROW(load("<Skill ID='6'/><Skill ID='06'/>"), ContentError);
}

TEST_F(SummonerSkillTest, SkillsAreLearnedInOrder) {
    const auto progress = [&] {
        return std::array{user.GetSkillTreeLv(1), user.GetCurrentSkillInTree(1), user.GetNextSkillInTree(1)};
    };
    EXPECT_EQ(user.LernSkill(99), "excepid");
    EXPECT_EQ(user.LernSkill(4), "noneprefix");
    EXPECT_EQ(progress(), (std::array{0, -1, 3}));
    EXPECT_EQ(user.LernSkill(3), "ok");
    EXPECT_EQ(user.LernSkill(3), "lernd");
    // Adding 5 directly leaves a gap at 4. The level counts from the start of the tree up to the
    // first gap, so it stays 1 until 4 is learned and then jumps to 3.
    user.lerndSkill.push_back(5);
    EXPECT_EQ(progress(), (std::array{1, 3, 4}));
    EXPECT_EQ(user.LernSkill(4), "ok");
    EXPECT_EQ(progress(), (std::array{3, 5, -1}));
    EXPECT_EQ(user.GetCurrentSkillInTree(99), NoSkill);
}

TEST_F(SummonerSkillTest, ACharacterTakesALearnedTreeOfItsSide) {
    // The first line holds the chosen tree by character, the second the learned skills. Two
    // entries are enough on reading; writing yields sixteen, with tree 1 at index 10.
    user.Deseriliza("-1,-1,\n3,\n");
    EXPECT_EQ(user.UpdateSelectSkillTree(1, 99), "excepid");
    EXPECT_EQ(user.UpdateSelectSkillTree(1, 3), "charerror");
    EXPECT_EQ(user.UpdateSelectSkillTree(11, 1), "charerror");
    EXPECT_EQ(user.UpdateSelectSkillTree(9, 3), "unlern");
    EXPECT_EQ(user.UpdateSelectSkillTree(10, 1), "ok");
    EXPECT_EQ(user.Seriliza(), "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,1,-1,-1,-1,-1,-1,\n3,\n");

    const UserSumSkill before = user;
    user.Deseriliza("");
    EXPECT_THROW(user.Deseriliza("1,\n3,x,\n"), FormatError);
    EXPECT_EQ(user, before);
}

TEST_F(SummonerSkillTest, TheDisplayRecordFollowsTheTreesLevel) {
    const auto shown = [&] {
        const SkillTreeDetailInfo info = UserSkillExtension::GetSkillTreeDetailInfo(user, 1);
        return std::tuple{info.des, info.modify, info.castCoin, info.castRuby};
    };
    const auto text = TextLocaliza::GetLocalizaText;
    // The description follows the current skill, or the tree if there is none, while the modify
    // text and the prices follow the next skill. With 3 learned that means description 03 and
    // modify 04.
    EXPECT_EQ(shown(), std::tuple(text("string_skillTree_des_01"), text("string_skill_modify_03"), 9000, 800));
    user.lerndSkill = {3};
    EXPECT_EQ(shown(), std::tuple(text("string_skill_des_03"), text("string_skill_modify_04"), 4000, 300));
    user.lerndSkill = {3, 4, 5};
    EXPECT_EQ(shown(), std::tuple(text("string_skill_des_05"), std::string{}, 0, 0));
}

}  // namespace
