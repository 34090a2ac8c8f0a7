// Loads the game's own rule books, and holds them against the tables and texts.

#include "data/books/CharSides.h"
#include "data/books/SummonerLevel.h"
#include "data/books/login/LoginReward.h"
#include "data/books/quests/DailiQuestBook.h"
#include "data/books/quests/WeekTaskManager.h"
#include "data/books/season/SeasonBook.h"
#include "data/goods/GoodsBookSkin.h"
#include "data/goods/GoodsHelper.h"
#include "data/records/UserLevelExtension.h"
#include "data/records/UserSkillExtension.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataIAPCommodity.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataSeason.h"
#include "data/tables/DataSkin.h"
#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"
#include "support/AppTest.h"

using namespace GoodsBook;
using SummonerSkill::SkillBook;
using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

namespace {

// A failure prints the pair as kind:index, since the call is made from loops over rewards and over
// whole catalogue sections.
void ExpectOpenSkin(int kind, int index) {
    EXPECT_TRUE(DataSkin::Instance().GetSkinInfoAll(static_cast<SkinType>(kind), index).isOpenHaiwai)
        << "skin " << kind << ":" << index;
}

// Each good must name something that the game can show and grant.
void ExpectRewards(const GoodsList& goods) {
    // The loop below passes trivially on an empty list, so emptiness has to fail by itself; every
    // caller relies on this to catch a missing reward.
    EXPECT_THAT(goods, Not(IsEmpty()));
    for (const GoodsPtr& good : goods) {
        // The trace adds the good's text to each failure in this round, including those raised
        // inside ExpectOpenSkin.
        SCOPED_TRACE(good->ToString());
        // For a skin the second part is the skin kind and the third its index; for clips,
        // characters and pieces the second part is an id.
        const auto [kind, id, num] = good->ConvertToBoxClipInfo();
        if (kind == BoxClipInfo::Skin) ExpectOpenSkin(id, num);
        // These three lines read as "if it is of this kind, then it must exist": a good of another
        // kind passes by the first half, and no lookup is made for it.
        EXPECT_TRUE(kind != BoxClipInfo::PowerClip || DataItem::Instance().GetPowerClipByItemId(id).isHave);
        EXPECT_TRUE(kind != BoxClipInfo::Character || HasIndex(AllCharTypes, id));
        // Piece ids are numbered from FirstCharPiece, so the id FirstCharPiece + 2 is checked as
        // character index 2.
        EXPECT_TRUE(kind != BoxClipInfo::CharacterPiece || HasIndex(AllCharTypes, id - ItemId::FirstCharPiece));
    }
}

// GoogleTest builds a new fixture for each test, so Init runs before every one. The helper is
// fetched by the member initialiser, which runs before the constructor body that uses it.
class BookContent : public AppTest {
protected:
    BookContent() { goods->Init(); }

    // Also checks that the budget's price is the coins which its income names.
    template <class Kind>
    const Kind& IncomeOf(int budgetID) {
        const BudgetPtr budget = goods->GetBudgetInfo(budgetID);
        // The cast is to a reference, so an income of another kind throws std::bad_cast and ends
        // the test instead of comparing the wrong fields; at(0) likewise throws when there is no
        // income.
        const auto& income = dynamic_cast<const Kind&>(*budget->incomes.at(0));
        EXPECT_EQ(std::pair(budget->outlays->label, budget->outlays->value),
                  std::pair(std::string{"coin"}, income.castCoin));
        return income;
    }

    Ref<GoodsHelper> goods = GoodsHelper::Instance();
};

TEST_F(BookContent, CharacterBudgetsCostWhatTheScreensShow) {
    for (const auto& character : DataChar::Instance().list_char) {
        SCOPED_TRACE(EnumName(character.type));
        const int type = static_cast<int>(character.type);
        EXPECT_EQ(CharSides::IsHunter(type), character.group == CharGroupType::lm);
        for (int level = 0; level < Count(character.price); ++level) {
            // Budget ids leave a hundred places for each character: type 2 at level 3 is 30000 +
            // 200 + 3 = 30203.
            const auto& rank = IncomeOf<GoodsCharLvUp>(30000 + 100 * type + level);
            // The character's price column is held against castPeace and useCoin against castCoin.
            // For power clips, in the next test, the column called price is the coin one.
            EXPECT_THAT((std::array{rank.charID, rank.value, rank.castPeace, rank.castCoin}),
                        ElementsAre(type, level, character.price[level], character.useCoin.at(level)));
        }
        for (int talent = 0; talent < Count(character.talent); ++talent) {
            const auto& power = DataSkill::Instance().list_talent.at(character.talent[talent].index).power;
            // Talent levels count from 1 up to and including the size of the power table, unlike
            // the character levels above, which start at 0.
            for (int level = 1; level <= Count(power); ++level) {
                EXPECT_EQ(IncomeOf<GoodsInfoTalent>(goods->GetTalentBudgetID(character.type, talent, level)).value,
                          level);
            }
        }
    }
}

TEST_F(BookContent, ClipAndSkillBudgetsCostWhatTheScreensShow) {
    for (const auto& clip : DataItem::Instance().GetAllPowerClip()) {
        for (int level = 0; level < Count(clip.price); ++level) {
            // Level 0 of clip 3 is budget 20001 + 300 + 0 = 20301 and must lead to value 1, so the
            // last two digits of the id equal the level reached.
            const auto& upgrade = IncomeOf<GoodsItemUp>(20001 + 100 * clip.id + level);
            EXPECT_THAT((std::array{upgrade.itemID, upgrade.value, upgrade.castPeace, upgrade.castCoin}),
                        ElementsAre(clip.item.id, level + 1, clip.levelUpNum.at(level), clip.price[level]));
        }
    }

    SummonerSkill::UserSumSkill user;
    // A fatal check, because the loop below would pass without testing anything if the store were
    // empty.
    ASSERT_THAT(user.skillBook().skillTreeStore, SizeIs(6));
    for (const auto& [treeID, tree] : user.skillBook().skillTreeStore) {
        for (const int skillID : tree.childSkills) {
            // The details are read again for each skill, because learning the previous one moves
            // the tree's current level and with it the next price and budget.
            const SkillTreeDetailInfo shown = UserSkillExtension::GetSkillTreeDetailInfo(user, treeID);
            // With treeID 2 and currentLv 0 the budget is 40201; once currentLv is 1 it is 40202.
            const auto& skill = IncomeOf<GoodsSumSkill>(40001 + 100 * treeID + shown.currentLv);
            EXPECT_THAT((std::array{skill.value, skill.castCoin, skill.castRuby}),
                        ElementsAre(skillID, shown.castCoin, shown.castRuby));
            // Learning has to come after the comparison and has to succeed, or the next round
            // would look up the wrong budget. This also proves that childSkills is listed in an
            // order in which the skills can be learnt.
            EXPECT_EQ(user.LernSkill(skillID), "ok");
        }
    }
}

TEST_F(BookContent, TheStoreSellsWhatExistsAtPricesThatCanBeCheckedOffline) {
    const BudgetStoreMgr& store = **BudgetStoreMgr::storeMgr;
    // These ids are asked for by number because the loop below sees only the budgets that are
    // present and could not notice a missing one.
    for (const int id : {1001, 1002, 1003, 1004, 1005, 1025, 1026}) EXPECT_TRUE(store.FindBudget(id)) << id;
    for (const auto& [id, budget] : store.budgetStore) {
        EXPECT_LE(budget->outlayList.size(), 1u) << id;
        EXPECT_THAT(budget->outlays->label, AnyOf("Free", "coin", "ruby")) << id;
    }
    // The braces copy both stores into a temporary list, which lives until the loop ends; this
    // works only while the two have the same type.
    for (const auto& shelf : {store.skinBudgetStore, store.tokenBudetStore}) {
        for (const auto& [id, budget] : shelf) {
            const auto* look = DataIAPCommodity::Instance().GetBudgetConfig(id);
            // The pointer is tested before its icon, so an id without a shop entry is reported by
            // number.
            EXPECT_TRUE(look && look->icon) << id;
            ExpectRewards(budget->incomes);
        }
    }
    // Skin budgets have a stricter rule than the token ones: their first income must be a
    // GoodsSkinFix.
    for (const auto& [id, budget] : store.skinBudgetStore) EXPECT_TRUE(budget->incomes.at(0)->As<GoodsSkinFix>()) << id;

    const GoodsBookSkin& catalogue = GoodsBookSkin::Instance();
    for (const auto& section : {catalogue.bodyDic, catalogue.weaponDic, catalogue.footDic}) {
        for (const auto& [id, skin] : section) ExpectOpenSkin(skin.skinType, skin.skinIdx);
    }
}

TEST_F(BookContent, TheLevelsTeachEverySkillTree) {
    // One user is carried through all levels and collects every skill that the rewards hand out.
    SummonerSkill::UserSumSkill user;
    for (const auto& level : SummonerLevel::Instance().slInfoList) {
        EXPECT_GT(level.upgradeExp, 0);
        EXPECT_THAT(UserLevelExtension::GetRewardsList(level), SizeIs(1));
        ExpectRewards(level.rewards);
        for (const GoodsPtr& good : level.rewards) {
            // The result is not checked here; a skill that was refused shows up in the tree levels
            // at the end.
            if (good->As<GoodsSumSkill>()) user.LernSkill(good->value);
        }
    }
    // Exactly 1 means that the rewards open each tree and take none of them further.
    for (const auto& [treeID, tree] : user.skillBook().skillTreeStore) EXPECT_EQ(user.GetSkillTreeLv(treeID), 1);
}

TEST_F(BookContent, TheLadderFitsTheSeasonScreens) {
    const auto& book = Season::SeasonBook::Instance();
    const Season::SeasonInfo& season = book.currentSeason();
    EXPECT_GT(season.endDT, DateTime(2090, 1, 1));
    ExpectRewards(season.lmCampReward);
    ExpectRewards(season.ckCampReward);
    for (const Season::DivisionInfo& division : book.GetSeasonDivisionInfo(season.seasonID)) {
        SCOPED_TRACE(division.ToString());
        // A rung with floor 5 and plat 9 gives 4 and passes; floor 5 and plat 11 gives 6 and
        // fails.
        EXPECT_THAT(division.plat - division.floor, AnyOf(3, 4, 5));
        // A lookup by an unknown id returns a stand-by division instead of failing, so the id that
        // comes back is compared with the one asked for.
        EXPECT_EQ(book.GetDivisionInfoByID(season.seasonID, division.newSeasonID).id, division.newSeasonID);
        EXPECT_EQ(DataSeason::Instance().GetDivisionSpr(division.id).id, division.id);
        ExpectRewards(season.GetDivisionReward(division.id));
    }
}

TEST_F(BookContent, QuestsAndLoginDaysPayWhatTheirScreensCanGrant) {
    const auto& quests = DailiQuest::DailiQuestBook::Instance();
    DailiQuest::DailiQuestList today;
    today.RefreshQuestList(quests);
    EXPECT_THAT(std::span{today.questList}.first(4), ElementsAre(0, 1, 2, 3));
    // The list holds four fixed quests and the rest. With ten entries the rest are 6 a day and 42
    // in seven days, so quest 3 may ask for at most 42.
    EXPECT_GE(7 * (Count(today.questList) - 4), quests.questSetStore.At(3).targetNum);
    for (const auto& [id, quest] : quests.questSetStore) {
        EXPECT_THAT(Count(quest.rewards), AnyOf(1, 2, 3)) << id;
        for (const GoodsPtr& good : quest.rewards) EXPECT_THAT(good->ConvertToBCI(), SizeIs(1)) << id;
    }

    // A separate book is filled from the game's file, so the shared instance is left alone.
    UserLoginReward::LoginRewardBook logins;
    logins.LoadXml(XmlNode::Load("loginrewardbook"));
    for (int day = 0; day < UserLoginReward::FFDLoginReward::nDays; ++day) {
        const GoodsList& rewards = logins.FFDRewardDic.At(day);
        // Fatal, because the next check reads the first element.
        ASSERT_THAT(rewards, SizeIs(1));
        EXPECT_THAT(rewards[0]->label, AnyOf("coin", "ruby", "Skin"));
        ExpectRewards(rewards);
    }
    // The number of days comes from the loaded configuration, so raising it there calls for a
    // reward for each added day.
    for (int day = 0; day < logins.timeLrConfig.nLoginDay; ++day) ExpectRewards({logins.TimeRewardDic.At(day)});
}

TEST_F(BookContent, EveryTextExistsInEachLanguage) {
    const auto& seasons = Season::SeasonBook::Instance();
    // The keys are gathered once, before any language is chosen, and the same set is then looked
    // up in each language.
    std::vector<std::string> keys{seasons.currentSeason().name(), SeasonError::LowGrade, SeasonError::ArenaClosed,
                                  SeasonError::ArenaOpenIn};
    for (const auto& division : seasons.GetSeasonDivisionInfo(seasons.currentSeason().seasonID)) {
        // A division may carry a different name for each side, so both are collected.
        for (const int side : {Season::CampZarn, Season::CampCK}) keys.push_back(division.GetRealDivisionName(side));
    }
    for (const auto& [id, skill] : SkillBook::Instance().skillInfoStore) {
        // The id is padded to two digits: skill 7 asks for string_skill_name_07.
        for (const char* part : {"name", "des", "modify"}) keys.push_back(Format("string_skill_{0}_{1:00}", part, id));
    }
    for (const auto& [id, quest] : DailiQuest::DailiQuestBook::Instance().questSetStore) {
        for (const char* part : {"name", "des"}) keys.push_back(Format("string_dailiQuest_{0}_{1:00}", part, id));
        keys.insert(keys.end(), {quest.name, quest.des});
        // Weekly quests have a second description in the weekly task table, found under the same
        // id.
        if (quest.IsWeekly()) keys.push_back(WeekTaskManager::GetTaskInfo(id).des);
    }

    using enum DataLang::LangType;
    for (const auto language : {chinese, english, chinaTrad}) {
        DataLang::SetLanguage(language);
        // A text that equals its own key counts as missing.
        for (const std::string& key : keys) EXPECT_NE(TextLocaliza::GetLocalizaText(key), key) << EnumName(language);
    }
}

}  // namespace
