/*
 * Loads the goods books into one store and turns each purchase request into a single queued
 * answer. A request looks up its budget, then asks the backend or, if there is none, the installed
 * local check. Whatever the source, the verdict goes into a queue that OnStep empties one entry at
 * a time, so callbacks do not run inside BuyBudget. Init has to come first, because without a
 * store each budget counts as unknown.
 */
#include "data/goods/GoodsHelper.h"

#include "data/goods/GoodsBookSkin.h"
#include "engine/scene/Scene.h"

using namespace GoodsBook;

DEFINE_COMPONENT(GoodsHelper)

namespace {

constexpr const char* OptionalBook = "GoodsBook";

BudgetBackend* AsBackend(Ref<Component> component) {
    // The cast gives null both for a null pointer and for a component that is no BudgetBackend, so
    // callers need only one test.
    return dynamic_cast<BudgetBackend*>(component.Get());
}

Ref<Component> FindBackend() {
    for (const Ref<Component> component : Scene::FindAll<Component>()) {
        if (AsBackend(component)) return component;
    }
    return {};
}

}  // namespace

Ref<GoodsHelper> GoodsHelper::Instance() {
    return Scene::FindOrCreate<GoodsHelper>("GoodsHelper");
}

void GoodsHelper::Init() {
    if (mBudgetStore) return;
    // Books go into a local store, and mBudgetStore is set only after the last one. An exception
    // on the way therefore leaves the test above open for another try.
    const auto store = std::make_shared<BudgetStoreMgr>(OptionalBook);
    // This book may be absent, since LoadXMLFile skips a missing resource. The ones below are
    // loaded directly, without that check.
    store->LoadXMLFile(OptionalBook);
    store->LoadItemUpGoods(XmlNode::Load("GoodsBook_ItemUp"));
    store->LoadCharUpGoods(XmlNode::Load("goodsbook_charup"));
    store->LoadSumSkillGoods(XmlNode::Load("GoodsBook_SumSkill"));
    store->LoadIAPStoreGoods(XmlNode::Load("goodsbook_iapstore"));
    store->LoadTalentStoreGoods(XmlNode::Load("goodsbook_talent"));
    GoodsBookSkin::Instance().LoadFormXML();
    Log::Info("BudgetStore:{} holds {} budgets", store->name, store->budgetStore.size());

    *BudgetStoreMgr::storeMgr = mBudgetStore = store;
    // Must precede the push below: Reset clears the queue and would drop the init event with it.
    Reset(FindBackend());
    actList.Push([this] { OnInitEvent(true); });
}

void GoodsHelper::Reset(Ref<Component> client) {
    if (client && !AsBackend(client)) throw std::invalid_argument{"the goods helper needs a BudgetBackend"};
    dbClient = client;
    actList.Clear();
    // Clearing the queue removes answers that have already arrived. The new term takes care of
    // those the backend still owes.
    ++term;
}

void GoodsHelper::OnStep() {
    actList.RunNext();
}

void GoodsHelper::Buy(int32_t budgetID, Delivery deliver) {
    const BudgetPtr budget = mBudgetStore ? mBudgetStore->FindBudget(budgetID) : nullptr;
    // An answer that comes after a reset was asked for by the player data before it, and is dropped.
    const int32_t askedInTerm = term;
    // The terms are compared when the answer arrives: a purchase made in term 1 and answered after
    // a reset, in term 2, is not queued. An empty `deliver` queues nothing, but the purchase
    // itself still goes ahead.
    const auto queue = [this, budget, deliver, askedInTerm](const std::string& answer, bool isFromBackend) {
        if (deliver && askedInTerm == term) actList.Push([=] { deliver(budget, answer, isFromBackend); });
    };

    if (!budget) {
        Log::Warning("No goods book has the budget {}", budgetID);
        queue(RET_FAILD, false);
    } else if (BudgetBackend* backend = AsBackend(dbClient)) {
        const auto onAnswer = [queue](const std::string& answer) {
            Log::Info("OnBuyBudget:{}", answer);
            queue(answer, true);
        };
        backend->InAppPurchase(budgetID, {this, onAnswer});
    } else {
        // The local verdict is known at once but still goes through the queue, so callers see the
        // same timing with and without a backend.
        queue(ExucteBudgetLocal(*budget), false);
    }
}

void GoodsHelper::BuyBudget(int32_t budgetID, Callback<BudgetPtr, std::string> done) {
    // Both forms draw on one counter, so request numbers from the other form may have gaps.
    ++allocID;
    if (!done) return Buy(budgetID, nullptr);
    Buy(budgetID, [this, budgetID, done](BudgetPtr budget, const std::string& answer, bool isFromBackend) {
        done(std::move(budget), answer);
        // A local verdict or an unknown id reaches the callback only; the event is kept for
        // backend answers.
        if (isFromBackend) BuyBudgetEvent(budgetID, answer);
    });
}

int32_t GoodsHelper::BuyBudget(int32_t budgetID, Callback<int32_t, BudgetPtr, std::string> done) {
    const int32_t request = ++allocID;
    const Delivery deliver = [request, done](BudgetPtr budget, const std::string& answer, bool) {
        done(request, std::move(budget), answer);
    };
    // `deliver` is never empty itself, so `done` has to be tested here, before the wrapper could
    // call an empty callback.
    Buy(budgetID, done ? deliver : nullptr);
    return request;
}

std::string GoodsHelper::ExucteBudgetLocal(const BudgetInfo& budget) const {
    const auto& check = *excuteBudgetHandler;
    // With no check installed, a purchase without a backend is refused.
    return check ? check(budget) : RET_FAILD;
}

BudgetPtr GoodsHelper::GetBudgetInfo(int32_t budgetID) const {
    return mBudgetStore ? mBudgetStore->GetBudgetInfo(budgetID) : nullptr;
}

int32_t GoodsHelper::GetTalentBudgetID(CharType charType, int talentID, int targetLv) {
    return BudgetStoreMgr::GetTalentBudgetID(static_cast<int>(charType), talentID, targetLv);
}

GoodsInfoTalent GoodsHelper::GetTalentBudgetInfo(CharType charType, int talentID, int targetLv) const {
    return GetTalentBudgetInfo(GetTalentBudgetID(charType, talentID, targetLv));
}

GoodsInfoTalent GoodsHelper::GetTalentBudgetInfo(int32_t talentBudgetID) const {
    if (!mBudgetStore) throw std::logic_error{"the goods books are not loaded"};
    return mBudgetStore->GetTalentBudget(talentBudgetID);
}

void GoodsHelper::Budget2PBCIInfo(const BudgetInfo& budget, BoxClipInfo& price, std::vector<BoxClipInfo>& incomes) {
    if (!budget.outlays->IsCurrency()) throw std::invalid_argument{"该转换仅限以下:【金币·研究币·广告币·钻石】"};
    incomes = GoodsInfo::GoodsToBoxClipInfo(budget.incomes);
    price = budget.outlays->ConvertToBoxClipInfo();
    // A price of 300 coins becomes -300, so its sign sets it apart from the incomes.
    price.num = -price.num;
}
