/*
 * Works out what a purchase, a gift or a batch of pieces does to the player's counts, on the
 * DealInfo record the caller passes in. Both stores share the helpers at the top, and the in-app
 * store differs by overriding the two character rules. Price checks come before the first write,
 * which is what keeps a refused record intact.
 */
#include "data/goods/BudgetStoreMgr.h"
#include "data/books/CharSides.h"

namespace GoodsBook {
namespace {

constexpr int RubiesPerPiece = 10;
constexpr int NotOwned = -1;
constexpr int LastUpgradableCharLevel = 3;
constexpr int LastUpgradableItemLevel = 6;
constexpr int ItemPieceCap = 470;

int UnlockPieces(int charID) {
    return CharSides::IsHunter(charID) ? 50 : 20;
}

int CharPieceCap(int charID) {
    return CharSides::IsHunter(charID) ? 2800 : 2000;
}

// Pieces above the cap become rubies.
void AddPieces(auto& deal, int count, int cap) {
    // With 1990 held, 30 added and a cap of 2000, the count stops at 2000 and the other 20 pieces
    // become 200 rubies. Pieces already held above the cap are converted too.
    const int total = deal.peace + count;
    deal.peace = std::min(total, cap);
    deal.ruby += (total - deal.peace) * RubiesPerPiece;
}

void GiveCharacter(GoodsCharLvUp::DealInfo& deal) {
    if (deal.charLv == NotOwned) {
        deal.charLv = 0;
    } else if (deal.charLv <= LastUpgradableCharLevel) {
        // An owned character is not given twice: the gift turns into the pieces it would have
        // cost.
        AddPieces(deal, deal.castPeace, CharPieceCap(deal.charID));
    } else {
        deal.ruby += deal.castPeace * RubiesPerPiece;
    }
}

std::string BuyCharacterLevel(GoodsCharLvUp::DealInfo& deal, bool rubiesReplacePieces) {
    // An unowned character, at level -1, passes this test, so a first purchase and a level-up
    // share one path.
    if (deal.source != GoodsCharLvUp::Bought || deal.charLv > LastUpgradableCharLevel) return BudgetStoreMgr::RET_FAILD;
    if (deal.coin < deal.castCoin) return BudgetStoreMgr::RET_COINPOOR;
    // If 50 pieces are needed and 42 held, the missing 8 cost 80 rubies. The count is first topped
    // up to 50, so the common subtraction below ends at 0 and not below it.
    if (const int missing = deal.castPeace - deal.peace; missing > 0) {
        if (!rubiesReplacePieces) return BudgetStoreMgr::RET_PEACEPOOR;
        if (deal.ruby < missing * RubiesPerPiece) return BudgetStoreMgr::RET_RUBYPOOR;
        deal.ruby -= missing * RubiesPerPiece;
        deal.peace += missing;
    }
    deal.peace -= deal.castPeace;
    deal.coin -= deal.castCoin;
    deal.charLv = deal.newCharLv;
    return BudgetStoreMgr::RET_OK;
}

}  // namespace

std::string BudgetStoreMgr::GoodsCharDeal(GoodsCharLvUp::DealInfo& deal) const {
    if (deal.source != GoodsCharLvUp::Given) return BuyCharacterLevel(deal, /*rubiesReplacePieces=*/true);
    GiveCharacter(deal);
    return RET_OK;
}

std::string BudgetStoreMgr::GoodsCharPeaceDeal(GoodsCharPeace::DealInfo& deal) const {
    if (deal.charLv != NotOwned) {
        AddPieces(deal, deal.gotPeace, CharPieceCap(deal.charID));
        return RET_OK;
    }
    deal.peace += deal.gotPeace;
    // A hunter with 45 pieces who gets 10 reaches 55, pays 50 to unlock at level 0 and keeps 5.
    if (const int cost = UnlockPieces(deal.charID); deal.peace >= cost) {
        deal.peace -= cost;
        deal.charLv = 0;
    }
    return RET_OK;
}

std::string BudgetStoreMgr::GoodsItemDeal(GoodsItemUp::DealInfo& deal) const {
    if (deal.itemLv > LastUpgradableItemLevel || deal.newItemLv != deal.itemLv + 1) return RET_FAILD;
    if (deal.peace < deal.castPeace) return RET_PEACEPOOR;
    if (deal.coin < deal.castCoin) return RET_COINPOOR;
    deal.itemLv = deal.newItemLv;
    deal.coin -= deal.castCoin;
    deal.peace -= deal.castPeace;
    return RET_OK;
}

std::string BudgetStoreMgr::GoodsItemPeaceDeal(GoodsItemPeace::DealInfo& deal) const {
    AddPieces(deal, deal.gotPeace, ItemPieceCap);
    return RET_OK;
}

std::string BudgetStoreMgr::GoodsSumSkillDeal(GoodsSumSkill::DealInfo& deal) const {
    if (deal.coin < deal.castCoin) return RET_COINPOOR;
    if (deal.ruby < deal.castRuby) return RET_RUBYPOOR;
    // Learning comes after both price checks and before payment, so a refusal from LernSkill costs
    // nothing.
    std::string result = deal.userData.LernSkill(deal.skillID);
    if (result == RET_OK) {
        deal.coin -= deal.castCoin;
        deal.ruby -= deal.castRuby;
    }
    return result;
}

std::string IAPBudgetStoreMgr::GoodsCharDeal(GoodsCharLvUp::DealInfo& deal) const {
    if (deal.source == GoodsCharLvUp::Given) throw std::invalid_argument{"不允许赠送角色@" + ToString()};
    // Rubies fill in for pieces only once the character is owned. At level -1 a shortage answers
    // "peacepoor".
    return BuyCharacterLevel(deal, /*rubiesReplacePieces=*/deal.charLv >= 0);
}

std::string IAPBudgetStoreMgr::GoodsCharPeaceDeal(GoodsCharPeace::DealInfo& deal) const {
    // Reaching the unlock count changes no level here; the character still has to be bought
    // through GoodsCharDeal.
    deal.peace += deal.gotPeace;
    return RET_OK;
}

}  // namespace GoodsBook
