/*
 * Covers the store of budgets, which pairs what a purchase costs with what it yields, and the deal
 * rules that settle a purchase. Books are short XML texts loaded into a store, where a refused
 * book must leave earlier entries alone. A deal works in place on a DealInfo that holds the
 * player's amounts and the costs: on ok it carries the new amounts, otherwise the old ones.
 * IAPBudgetStoreMgr runs beside the ordinary store where its rules differ.
 */
#include "data/goods/BudgetStoreMgr.h"

#include "data/goods/GoodsBookSkin.h"
#include "engine/core/Strings.h"
#include "support/AppTest.h"

using namespace GoodsBook;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

class BudgetStoreTest : public AppTest {
protected:
    void Load(const std::string& budgets) {
        store.LoadCommandGoods(XmlNode::Parse("<Store>" + budgets + "</Store>", "book.xml"));
    }

    BudgetStoreMgr store;
};

TEST_F(BudgetStoreTest, TheLastOutlayIsThePrice) {
    // Flag 0 marks a cost and flag 1 an income; the good with flag 2 lands in neither list. The
    // nested ruby is found too and, as the last cost, becomes outlays, while outlayList keeps
    // both. A budget without costs gets the label Free.
    Load(R"(<Budget ID="1">
              <Goods flag="0" label="coin" value="100"/>
              <Nested><Goods flag="0" label="ruby" value="5"/></Nested>
              <Goods flag="1" label="CharPeace" value="20" charID="2"/>
              <Goods flag="2" label="coin" value="1"/>
            </Budget>
            <Gift ID="2"/>)");
    const BudgetPtr budget = store.GetBudgetInfo(1);
    EXPECT_EQ(budget->outlays->ToString(), "Goods:ruby [value:5]");
    EXPECT_EQ(budget->outlayList.size(), 2u);
    // Stops the test on a wrong size, because the next line indexes the list.
    ASSERT_EQ(budget->incomes.size(), 1u);
    EXPECT_EQ(budget->incomes[0]->As<GoodsCharPeace>()->charID, 2);
    EXPECT_EQ(store.GetBudgetInfo(2)->outlays->label, "Free");
    EXPECT_THROW(store.GetBudgetInfo(3), std::out_of_range);
}

TEST_F(BudgetStoreTest, AWrittenStoreLoadsAgain) {
    Load("<B ID='7'><Goods flag='0' label='ruby' value='5'/><Goods flag='1' label='coin' value='50'/></B>");
    WriteAsset("Written.xml", store.Convert2XML());
    const auto loaded = BudgetStoreMgr::LoadFormXML("Written", BudgetStoreClass::IAPStore);
    EXPECT_EQ(loaded, *BudgetStoreMgr::storeMgr);
    EXPECT_EQ(loaded->storeClass(), BudgetStoreClass::IAPStore);
    EXPECT_EQ(loaded->GetBudgetInfo(7)->ToString(), store.GetBudgetInfo(7)->ToString());
}

TEST_F(BudgetStoreTest, ABrokenBookAddsNothing) {
    Load("<Budget ID='1'/>");
    for (const std::string fault : {"<Budget ID='1'/>", "<Budget/>", "<B ID='3'><Goods flag='2' value='x'/></B>"}) {
        EXPECT_THAT([&] { Load("<Budget ID='2'/>\n" + fault); }, ThrowsMessage<ContentError>(HasSubstr("book.xml:2")));
        EXPECT_EQ(store.budgetStore.size(), 1u);
    }
    const auto withoutTokens = XmlNode::Parse("<Store><SkinStore><B ID='5'/></SkinStore></Store>", "store.xml");
    EXPECT_THROW(store.LoadIAPStoreGoods(withoutTokens), ContentError);
    EXPECT_TRUE(store.skinBudgetStore.empty());
    EXPECT_EQ(store.budgetStore.size(), 1u);
}

TEST_F(BudgetStoreTest, TalentPricesDependOnSideTierAndLevel) {
    const int cases[][4] = {{5, 3, 2, 90502}, {4, 1, 5, 90105}, {10, 2, 1, 90401}, {0, 6, 1, 90201}, {9, 7, 3, 90303}};
    for (const auto& [charType, talent, level, row] : cases) {
        EXPECT_EQ(store.GetRealTalentID(store.GetTalentBudgetID(charType, talent, level)), row);
    }
    EXPECT_THROW(store.GetRealTalentID(999'999), std::out_of_range);
    EXPECT_THROW(store.GetRealTalentID(2'000'000), std::out_of_range);

    // After the leading 1 come character, talent and level in pairs of digits: 1'080'302 is 8, 3,
    // 2. It shares row 90502 with 1'050'402, so character and talent come from the requested ID
    // and the costs from the row.
    Load("<B ID='90502'><Goods flag='1' label='Talent' value='2' castRuby='1' castCoin='9' castTalentPt='4'/></B>");
    EXPECT_EQ(store.GetTalentBudget(1'080'302).ToString(), "Goods:Talent [charID:8 tID:3 tLv:2 cPt:4 coin:9 ruby:1]");
    EXPECT_EQ(store.GetBudgetInfo(1'050'402)->ID, 90502);
}

TEST_F(BudgetStoreTest, TheSkinCatalogueLoadsWholeOrNotAtAll) {
    const std::string book = R"(<SkinStore>
        <BodyDic><Data ID="1" Type="x" Idx="4"/></BodyDic> <WeaponDic><Data ID="1" Type="3" Idx="5"/></WeaponDic>
        <FootDic/> <EvoDic><Data ID="2" CharID="3" Exp="40"/>{0}</EvoDic></SkinStore>)";
    GoodsBookSkin& skins = GoodsBookSkin::Instance();
    // The incomplete entry sits in the last section, after valid body and weapon data, so an empty
    // bodyDic shows that nothing is stored before the whole book is read.
    WriteAsset("SkinBook.xml", Format(book, "<Data ID='2'/>"));
    EXPECT_THROW(skins.LoadFormXML(), ContentError);
    EXPECT_TRUE(skins.bodyDic.empty());

    WriteAsset("SkinBook.xml", Format(book, ""));
    skins.LoadFormXML();
    EXPECT_EQ(skins.GetBodyGoods(1), GoodsSkin(9, 0, 4));
    EXPECT_EQ(*skins.GetGoods("Weapon", 1), GoodsSkin(9, 3, 5));
    EXPECT_EQ(skins.GetEvolation(2).exp, 40);
}

TEST_F(BudgetStoreTest, CharacterDeals) {
    const IAPBudgetStoreMgr strict;
    // Every case costs 30 pieces and 300 coins. Holdings are {level, pieces, rubies, coins}.
    const struct {
        const BudgetStoreMgr* rules;
        int source, charID;
        std::array<int, 4> before;
        std::string result;
        std::array<int, 4> after;
    } cases[] = {
        {&store, 0, 1, {1, 40, 0, 500}, "ok", {2, 10, 0, 200}},
        {&store, 0, 1, {1, 10, 250, 500}, "ok", {2, 0, 50, 200}},
        {&store, 0, 1, {1, 10, 150, 500}, "rubypoor", {1, 10, 150, 500}},
        {&store, 0, 1, {1, 40, 0, 299}, "coinpoor", {1, 40, 0, 299}},
        {&store, 0, 1, {4, 40, 0, 500}, "faild", {4, 40, 0, 500}},
        {&store, 2, 1, {1, 40, 0, 500}, "faild", {1, 40, 0, 500}},
        {&store, 1, 1, {-1, 5, 0, 0}, "ok", {0, 5, 0, 0}},
        {&store, 1, 4, {1, 2780, 0, 0}, "ok", {1, 2800, 100, 0}},
        {&store, 1, 10, {1, 1980, 0, 0}, "ok", {1, 2000, 100, 0}},
        {&store, 1, 1, {4, 5, 0, 0}, "ok", {4, 5, 300, 0}},
        {&strict, 0, 1, {-1, 10, 999, 500}, "peacepoor", {-1, 10, 999, 500}},
        {&strict, 0, 1, {0, 10, 250, 500}, "ok", {1, 0, 50, 200}},
    };
    // Missing pieces cost 10 rubies each: with 10 of 30 pieces, 200 of the 250 rubies go. Source 1
    // gives instead of selling: it unlocks level -1 for nothing and otherwise adds the 30 pieces,
    // with 10 rubies for each piece over the cap, so 2780 + 30 gives 2800 and 100 rubies. At level
    // 4 all 30 become rubies. The strict rules don't let rubies fill the gap while the level is
    // -1.
    for (const auto& [rules, source, charID, before, result, after] : cases) {
        const auto [level, pieces, rubies, coins] = before;
        GoodsCharLvUp::DealInfo deal{0, charID, level, pieces, rubies, coins, 30, 300, level + 1, source};
        EXPECT_EQ(rules->GoodsCharDeal(deal), result) << Join(before, " ");
        EXPECT_EQ((std::array{deal.charLv, deal.peace, deal.ruby, deal.coin}), after);
    }
    GoodsCharLvUp::DealInfo gift{.source = GoodsCharLvUp::Given};
    EXPECT_THROW(strict.GoodsCharDeal(gift), std::invalid_argument);
}

TEST_F(BudgetStoreTest, PiecesUnlockCharactersAndOverflowIntoRubies) {
    const auto gainTen = [](const BudgetStoreMgr& rules, int16_t charID, int level, int pieces) {
        GoodsCharPeace::DealInfo deal{.charID = charID, .charLv = level, .peace = pieces, .gotPeace = 10};
        rules.GoodsCharPeaceDeal(deal);
        return std::array{deal.charLv, deal.peace, deal.ruby};
    };
    // Character 5 unlocks for 20 of its 25 pieces, but 25 aren't enough for character 4. Above
    // 2000 the 5 extra pieces turn into 50 rubies; the IAP rules do neither and keep 2005.
    EXPECT_EQ(gainTen(store, 5, -1, 15), (std::array{0, 5, 0}));
    EXPECT_EQ(gainTen(store, 4, -1, 15), (std::array{-1, 25, 0}));
    EXPECT_EQ(gainTen(store, 5, 0, 1995), (std::array{0, 2000, 50}));
    EXPECT_EQ(gainTen(IAPBudgetStoreMgr{}, 5, -1, 1995), (std::array{-1, 2005, 0}));

    GoodsItemPeace::DealInfo clips{.peace = 460, .gotPeace = 30};
    store.GoodsItemPeaceDeal(clips);
    EXPECT_EQ(std::pair(clips.peace, clips.ruby), std::pair(470, 200));
}

TEST_F(BudgetStoreTest, UpgradesArePaidOnlyWhenTheySucceed) {
    GoodsItemUp::DealInfo item{.itemLv = 2, .coin = 50, .peace = 9, .castPeace = 5, .castCoin = 20, .newItemLv = 4};
    // A step from level 2 to 4 is refused, since an upgrade goes one level at a time. Nothing is
    // charged for it: the final 30 coins and 4 pieces reflect a single payment of 20 and 5.
    EXPECT_EQ(store.GoodsItemDeal(item), "faild");
    item.newItemLv = 3;
    EXPECT_EQ(store.GoodsItemDeal(item), "ok");
    item = GoodsItemUp::DealInfo::FromBytes(item.Serializa());
    item.newItemLv = 4;
    EXPECT_EQ(store.GoodsItemDeal(item), "peacepoor");
    EXPECT_EQ((std::array{item.itemLv, item.coin, item.peace}), (std::array{3, 30, 4}));

    GoodsSumSkill::DealInfo skill{.skillID = 0, .coin = 250, .castCoin = 100};
    EXPECT_EQ(store.GoodsSumSkillDeal(skill), "ok");
    EXPECT_EQ(store.GoodsSumSkillDeal(skill), "lernd");
    EXPECT_EQ(skill.coin, 150);
}

}  // namespace
