/*
 * Starts the store service, caches the skins it offers and buys them through the goods service.
 * Net_IAPInit fills the cache, which GetIapSkin and Net_BuySkinOne then read, so a skin can be
 * bought only after a successful start. A bought skin goes to the skin holder once the goods
 * service has answered with success.
 */
#include "playerdata/inventory/PD_IAP.h"

#include "data/goods/GoodsHelper.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Skin.h"
#include "services/store/IAPServiceMgr.h"

namespace PlayerData {

using namespace Zarn_IAPService;

DEFINE_COMPONENT(PD_IAP)

void PD_IAP::Net_IAPInit(bool isOpen, Callback<bool> done) {
    const auto take = [this, done](const IAPService* service, const std::string& answer) {
        iapIsInit = answer == IAPService::RET_OK;
        if (iapIsInit) {
            // The list is replaced only on success; a failed start leaves the earlier offers in
            // place.
            list_iapSkin.clear();
            for (const SkinBudget& offer : service->GetAllSkinBudget()) {
                list_iapSkin.push_back({offer.skinType, offer.skinID, offer.gemPrice, offer.bID});
            }
        }
        // Listeners hear the result before the unfinished purchases are handled, while the
        // caller's callback waits for those when the start succeeded.
        OnIAPInit(iapIsInit);
        if (!iapIsInit) return done(false);
        // Purchases paid before and never granted are granted now, and shown when the lobby opens.
        IAPServiceMgr::Instance().Service()->RetureIAPDeal(
            {this, [done](std::string, std::vector<BoxClipInfo> goods) {
                 if (!goods.empty()) {
                     const Ref<LastData> last = LastData::Instance();
                     last->haveIAPItem = true;
                     // Appends, so goods that are already waiting in LastData are kept.
                     last->list_iapItem.insert(last->list_iapItem.end(), goods.begin(), goods.end());
                 }
                 done(true);
             }});
    };
    IAPServiceMgr::Instance().InitIAPService(isOpen ? ServiceEnum::GOOGLE : ServiceEnum::NULL_,
                                             {LastData::Instance()->zuvLogin.account}, {this, take});
}

bool PD_IAP::IapIsOpen() const {
    // There may be no service yet, which counts as closed.
    const IAPService* service = IAPServiceMgr::Instance().Service();
    return service && service->IsEnable();
}

std::vector<IAPSkinInfo> PD_IAP::GetIapSkin() const {
    return IapIsOpen() ? list_iapSkin : std::vector<IAPSkinInfo>{};
}

void PD_IAP::Net_BuySkinOne(SkinType type, int index, Callback<std::string> done) {
    const auto offer =
        std::ranges::find_if(list_iapSkin, [&](auto& skin) { return skin.sType == type && skin.id == index; });
    if (offer == list_iapSkin.end()) return done("noSkin");
    // The callback keeps the type and index by value instead of the iterator, because a new start
    // can clear the list before the answer arrives.
    const auto take = [this, type, index, done](const GoodsBook::BudgetPtr&, const std::string& answer) {
        if (answer == GoodsHelper::RET_OK) pManager->Skin()->SetSkinAdd(static_cast<int>(type), index, true);
        done(answer);
    };
    GoodsHelper::Instance()->BuyBudget(offer->buyId, Callback<GoodsBook::BudgetPtr, std::string>{this, take});
}

}  // namespace PlayerData
