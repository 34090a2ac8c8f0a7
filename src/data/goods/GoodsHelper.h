#pragma once

#include <functional>

#include "data/AnswerQueue.h"
#include "data/GameEnums.h"
#include "data/goods/BudgetBackend.h"
#include "data/goods/BudgetStoreMgr.h"
#include "engine/scene/Component.h"

// The lobby's one way to buy a budget: through the backend or, without one, through a local check. It only obtains the
// verdict. After "ok" the caller takes the price and grants the incomes.
class GoodsHelper : public Component {
public:
    using BudgetPtr = GoodsBook::BudgetPtr;

    static constexpr const char* RET_OK = "ok";
    static constexpr const char* RET_FAILD = "faild";
    static constexpr int32_t ID_NewUser = 1001;
    static constexpr int32_t ID_CharCarry = 1002;
    static constexpr int32_t ID_CharEngiener = 1003;
    static constexpr int32_t ID_TrialCarry = 1004;
    static constexpr int32_t ID_TrailEngiener = 1005;

    // The local check, installed by the player data.
    inline static AppStatic<std::function<std::string(const GoodsBook::BudgetInfo&)>> excuteBudgetHandler;

    static Ref<GoodsHelper> Instance();

    // Loads the books, once. After a ContentError nothing is loaded, and the next call tries again.
    void Init();
    // `client` is a BudgetBackend, or empty offline. Answers that have not been delivered are dropped.
    void Reset(Ref<Component> client);

    // Answers come on a later frame, one a frame. An unknown id is refused with "faild" and a null budget.
    void BuyBudget(int32_t budgetID, Callback<BudgetPtr, std::string> done = {});
    // Returns a request number, which comes back with the answer.
    int32_t BuyBudget(int32_t budgetID, Callback<int32_t, BudgetPtr, std::string> done);
    std::string ExucteBudgetLocal(const GoodsBook::BudgetInfo& budget) const;

    // Null before Init. An unknown id throws std::out_of_range, here and for a talent.
    BudgetPtr GetBudgetInfo(int32_t budgetID) const;
    static int32_t GetTalentBudgetID(CharType charType, int talentID, int targetLv);
    GoodsBook::GoodsInfoTalent GetTalentBudgetInfo(CharType charType, int talentID, int targetLv) const;
    GoodsBook::GoodsInfoTalent GetTalentBudgetInfo(int32_t talentBudgetID) const;

    // The price gets a negative count. Throws std::invalid_argument unless it is one of the four currencies.
    static void Budget2PBCIInfo(const GoodsBook::BudgetInfo& budget, BoxClipInfo& price,
                                std::vector<BoxClipInfo>& incomes);

    Event<bool> OnInitEvent;
    // The budget id and the backend's answer, after the callback of the form without a request number.
    Event<int32_t, std::string> BuyBudgetEvent;
    COMPONENT(GoodsHelper, Component)

protected:
    void OnStep() override;

private:
    using Delivery = std::function<void(BudgetPtr budget, const std::string& answer, bool isFromBackend)>;
    void Buy(int32_t budgetID, Delivery deliver);

    std::shared_ptr<GoodsBook::BudgetStoreMgr> mBudgetStore;
    Ref<Component> dbClient;
    AnswerQueue actList;
    int32_t allocID = 0;
    int32_t term = 0;  // Counts the resets.
};
