/*
 * Builds the table of budgets from XML books and answers lookups in it. Each loader parses into a
 * copy of the table and swaps it in at the end, which is how a bad book leaves no trace. Lookups
 * first translate a talent budget id into the id of the price row it shares with other characters
 * and talents, so the talent book has to be loaded before talents can be priced. The finished
 * table can be written back as XML.
 */
#include "data/goods/BudgetStoreMgr.h"

#include "data/books/BookFormat.h"
#include "data/books/CharSides.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Resources.h"

namespace GoodsBook {
namespace {

using BudgetMap = BudgetStoreMgr::BudgetMap;

// The decimal digits of a talent budget id are 1ccttll: character type, talent, level.
constexpr int FirstTalentBudget = 1'000'000;
constexpr int LastTalentBudget = 1'999'999;
constexpr int IdsPerCharacter = 10'000;
constexpr int IdsPerTalent = 100;

// The rows of the talent book: three tiers a side.
constexpr int FirstHunterRow = 90'100;
constexpr int FirstChickenRow = 90'400;
constexpr int RowsPerTier = 100;
constexpr int FirstTalentOfTier1 = 3;
constexpr int FirstTalentOfTier2 = 7;

bool IsTalentBudget(int32_t id) {
    return id >= FirstTalentBudget && id <= LastTalentBudget;
}

int CharacterOf(int32_t talentBudget) {
    // The leading 1 has to go first: 1030502 leaves 30502, and dividing by 10000 gives character
    // 3.
    return (talentBudget - FirstTalentBudget) / IdsPerCharacter;
}

int TalentOf(int32_t talentBudget) {
    // For 1030502 the remainder is 502, which gives talent 5; its last two digits are level 2.
    return talentBudget % IdsPerCharacter / IdsPerTalent;
}

// Adds the section's budgets to `all`, and answers them.
BudgetMap ReadSection(const XmlNode& section, BudgetMap& all) {
    BudgetMap added;
    for (const XmlNode& element : section.Children()) {
        const auto budget = std::make_shared<const BudgetInfo>(BudgetInfo::FromXml(element));
        // `all` holds the earlier books as well as the elements read so far, so this one test
        // catches a repeat inside a book and between books. It must precede the assignment, which
        // would replace the older budget.
        if (all.Contains(budget->ID)) element.Fail(Format("budget {0} is already in the store", budget->ID));
        all[budget->ID] = added[budget->ID] = budget;
    }
    return added;
}

void AppendGood(pugi::xml_node budget, int flag, const GoodsInfo& good) {
    const pugi::xml_node element = budget.append_child("Goods");
    BookFormat::SetAttribute(element, "flag", flag);
    BookFormat::SetAttribute(element, "label", good.label);
    BookFormat::SetAttribute(element, "value", good.value);
}

}  // namespace

std::shared_ptr<BudgetStoreMgr> BudgetStoreMgr::LoadFormXML(const std::string& filePath, BudgetStoreClass storeClass) {
    const auto store = storeClass == BudgetStoreClass::IAPStore ? std::make_shared<IAPBudgetStoreMgr>(filePath)
                                                                : std::make_shared<BudgetStoreMgr>(filePath);
    // The book is read before the store becomes current, so a failed load leaves the previous
    // store in place.
    store->LoadXMLFile(filePath);
    return *storeMgr = store;
}

bool BudgetStoreMgr::WriteToXML(std::string_view fileName, const BudgetStoreMgr& store) {
    return DataFolder::Write(fileName, store.Convert2XML());
}

void BudgetStoreMgr::LoadXMLFile(std::string_view filePath) {
    // A missing resource changes nothing and raises no error, which makes a book loaded by name
    // optional.
    if (Resources::Locate(filePath, ".xml")) LoadCommandGoods(XmlNode::Load(filePath));
}

void BudgetStoreMgr::LoadCommandGoods(const XmlNode& book) {
    BookFormat::RequireRoot(book, "Store");
    // Reading may throw halfway through, so it fills a copy and the member is replaced only after
    // the last element.
    BudgetMap all = budgetStore;
    ReadSection(book, all);
    budgetStore = std::move(all);
}

void BudgetStoreMgr::LoadIAPStoreGoods(const XmlNode& book) {
    BookFormat::RequireRoot(book, "Store");
    BudgetMap all = budgetStore;
    const BudgetMap skins = ReadSection(book.Child("SkinStore"), all);
    // Continues with the same `all` as the skins, so an id used in both sections is refused. The
    // member maps are touched only after both sections have been read.
    const BudgetMap tokens = ReadSection(book.Child("TokenStore"), all);
    budgetStore = std::move(all);
    for (const auto& [id, budget] : skins) skinBudgetStore[id] = budget;
    for (const auto& [id, budget] : tokens) tokenBudetStore[id] = budget;
}

BudgetPtr BudgetStoreMgr::FindBudget(int32_t id) const {
    // The range test has to come first because GetRealTalentID throws for other ids. Price rows,
    // such as 90202, lie outside the talent range and are looked up as they are.
    const BudgetPtr* budget = budgetStore.Find(IsTalentBudget(id) ? GetRealTalentID(id) : id);
    return budget ? *budget : nullptr;
}

BudgetPtr BudgetStoreMgr::GetBudgetInfo(int32_t id) const {
    if (BudgetPtr budget = FindBudget(id)) return budget;
    throw std::out_of_range{Format("no goods book has the budget {0}", id)};
}

int32_t BudgetStoreMgr::GetTalentBudgetID(int charType, int talentID, int targetLv) {
    // Character 3, talent 5 and level 2 give 1030502. Each part must stay within 0 to 99, since a
    // larger one would carry into its neighbour and name another talent or character.
    return FirstTalentBudget + IdsPerCharacter * charType + IdsPerTalent * talentID + targetLv;
}

int32_t BudgetStoreMgr::GetRealTalentID(int32_t id) {
    if (!IsTalentBudget(id)) throw std::out_of_range{"why bID is out range(1000000, 199999)?" + ToText(id)};
    const int talent = TalentOf(id);
    // Talents 0 to 2 are tier 0, 3 to 6 tier 1, and the rest tier 2. For 1030502, talent 5 at
    // level 2, the row is 90100 + 100 + 2 = 90202 on the hunter side and 90400 + 100 + 2 = 90502
    // on the other.
    const int tier = talent < FirstTalentOfTier1 ? 0 : talent < FirstTalentOfTier2 ? 1 : 2;
    const int firstRow = CharSides::IsHunter(CharacterOf(id)) ? FirstHunterRow : FirstChickenRow;
    const int32_t realID = firstRow + RowsPerTier * tier + id % IdsPerTalent;
    Log::Info("source:{}  real:{}", id, realID);
    return realID;
}

GoodsInfoTalent BudgetStoreMgr::GetTalentBudget(int32_t id) const {
    const BudgetPtr budget = GetBudgetInfo(GetRealTalentID(id));
    const auto* row = budget->incomes.empty() ? nullptr : budget->incomes.front()->As<GoodsInfoTalent>();
    if (!row) throw std::out_of_range{Format("budget {0} does not start with a talent", budget->ID)};
    // The stored row is shared by several characters and talents, so the ids from the request go
    // into a copy.
    GoodsInfoTalent talent = *row;
    talent.charID = CharacterOf(id);
    talent.talentID = TalentOf(id);
    return talent;
}

int BudgetStoreMgr::GetCharGroup(int charID) {
    return CharSides::IsHunter(charID) ? 0 : 1;
}

std::string BudgetStoreMgr::Convert2XML() const {
    BookFormat::XmlWriter xml{"Store"};
    BookFormat::SetAttribute(xml.Root(), "Count", budgetStore.size());
    for (const auto& [id, budget] : budgetStore) {
        const pugi::xml_node element = xml.Root().append_child("Budget");
        BookFormat::SetAttribute(element, "ID", id);
        BookFormat::SetAttribute(element, "Des", budget->string_des);
        // The flag tells the two roles apart, as price and incomes are written as the same kind of
        // element: 0 marks the price, 1 an income.
        AppendGood(element, 0, *budget->outlays);
        for (const GoodsPtr& income : budget->incomes) AppendGood(element, 1, *income);
    }
    return xml.Text();
}

std::string BudgetStoreMgr::ToString() const {
    std::string text = "BudgetStore:" + name + "\n";
    for (const auto& [id, budget] : budgetStore) text += " " + budget->ToString();
    return text;
}

}  // namespace GoodsBook
