#pragma once

#include "data/goods/BudgetInfo.h"
#include "data/goods/BudgetStoreClass.h"
#include "data/goods/GoodsKinds.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Containers.h"

namespace GoodsBook {

// The budgets of all goods books, and the rules that apply a good to the player's holdings without a server.
class BudgetStoreMgr {
public:
    using BudgetMap = OrderedMap<int32_t, BudgetPtr>;

    static constexpr const char* RET_OK = "ok";
    static constexpr const char* RET_FAILD = "faild";
    static constexpr const char* RET_PEACEPOOR = "peacepoor";
    static constexpr const char* RET_COINPOOR = "coinpoor";
    static constexpr const char* RET_RUBYPOOR = "rubypoor";

    // The store that was loaded last; null before that.
    inline static AppStatic<std::shared_ptr<BudgetStoreMgr>> storeMgr;

    explicit BudgetStoreMgr(std::string name = "BudgetStore") : name(std::move(name)) {}
    virtual ~BudgetStoreMgr() = default;

    // Makes a store of the resource, or an empty one when there is no such resource, and makes it the current store.
    static std::shared_ptr<BudgetStoreMgr> LoadFormXML(const std::string& filePath, BudgetStoreClass storeClass);
    // Into the data folder. Answers whether the file was written.
    static bool WriteToXML(std::string_view fileName, const BudgetStoreMgr& store);

    // A book is taken whole or, with a ContentError, not at all. An id may occur once across all books.
    void LoadXMLFile(std::string_view filePath);
    void LoadCommandGoods(const XmlNode& book);
    void LoadCharUpGoods(const XmlNode& book) { LoadCommandGoods(book); }
    void LoadItemUpGoods(const XmlNode& book) { LoadCommandGoods(book); }
    void LoadSumSkillGoods(const XmlNode& book) { LoadCommandGoods(book); }
    void LoadTalentStoreGoods(const XmlNode& book) { LoadCommandGoods(book); }
    void LoadIAPStoreGoods(const XmlNode& book);
    void CleanStore() { budgetStore.clear(); }

    // Both understand talent budget ids. For an unknown id the first answers null, the second throws std::out_of_range.
    BudgetPtr FindBudget(int32_t id) const;
    BudgetPtr GetBudgetInfo(int32_t id) const;

    // A talent budget id names one level of one talent of one character. No book holds it: the price depends only on
    // the side, the talent's tier and the level, and GetRealTalentID gives the id of that row.
    static int32_t GetTalentBudgetID(int charType, int talentID, int targetLv);
    static int32_t GetRealTalentID(int32_t id);
    GoodsInfoTalent GetTalentBudget(int32_t id) const;

    // 0 for the hunter side, else 1.
    static int GetCharGroup(int charID);

    virtual BudgetStoreClass storeClass() const { return BudgetStoreClass::def; }
    // Keeps only the label and value of each good.
    std::string Convert2XML() const;
    std::string ToString() const;

    // The deal rules answer a RET_ text. One that refuses leaves its record unchanged.
    virtual std::string GoodsCharDeal(GoodsCharLvUp::DealInfo& deal) const;
    virtual std::string GoodsCharPeaceDeal(GoodsCharPeace::DealInfo& deal) const;
    std::string GoodsItemDeal(GoodsItemUp::DealInfo& deal) const;
    std::string GoodsItemPeaceDeal(GoodsItemPeace::DealInfo& deal) const;
    // May also answer a refusal of UserSumSkill::LernSkill.
    std::string GoodsSumSkillDeal(GoodsSumSkill::DealInfo& deal) const;
    std::string GoodsSkinDeal() const { return RET_OK; }

    std::string name;
    // In book order. The in-app store's budgets are in the first map and in one of the others.
    BudgetMap budgetStore;
    BudgetMap skinBudgetStore;
    BudgetMap tokenBudetStore;
};

// Sells a character only for its own pieces, never gives one away, and puts no cap on pieces.
class IAPBudgetStoreMgr : public BudgetStoreMgr {
public:
    using BudgetStoreMgr::BudgetStoreMgr;

    BudgetStoreClass storeClass() const override { return BudgetStoreClass::IAPStore; }
    // Throws std::invalid_argument for a given character.
    std::string GoodsCharDeal(GoodsCharLvUp::DealInfo& deal) const override;
    std::string GoodsCharPeaceDeal(GoodsCharPeace::DealInfo& deal) const override;
};

}  // namespace GoodsBook
