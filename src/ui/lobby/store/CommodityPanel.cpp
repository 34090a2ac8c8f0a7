/*
 * Shows goods priced in money as tiles and passes a tap on to the purchase window. PurchasePanel
 * asks the service for one or two groups at its first opening and keeps them in a vector matched
 * by index to the tiles. SetContent works out price, tip and whether the offer can still be
 * bought; the gift and currency tiles add their extras after the base has run. Closing only hides
 * the tab, so a finished deal still refreshes its limited tiles.
 */
#include "ui/lobby/store/CommodityPanel.h"

#include <cmath>

#include <fmt/format.h>

#include "data/tables/DataIAPCommodity.h"
#include "data/text/TextKeys.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "services/store/IAPServiceMgr.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/store/DetailInfoWindow.h"

DEFINE_COMPONENT(ItemUICommodity)
DEFINE_COMPONENT(ItemUIGift)
DEFINE_COMPONENT(ItemUIInvest)
DEFINE_COMPONENT(PurchasePanel)

using Zarn_IAPService::IAPService;
using Zarn_IAPService::IAPServiceMgr;

namespace {

IAPService* Service() {
    return IAPServiceMgr::Instance().Service();
}

}  // namespace

std::string ItemUICommodity::PriceText(const CashStore::Commodity& commodity) {
    const DataIAPCommodity& table = DataIAPCommodity::Instance();
    const DataIAPCommodity::CommodityConfig* look = table.GetDataConfig(commodity.payCode);
    if (look && !look->displayPrice.empty()) return look->displayPrice;
    // Two decimals are always written: a price of 6.5 with the symbol $ reads $6.50.
    return table.currencySymbol + fmt::format("{:.2f}", commodity.price);
}

void ItemUICommodity::ShowTip(bool shown) {
    quotaTipText->object->SetActive(shown);
    if (quotaTipBack) quotaTipBack->SetActive(shown);
}

void ItemUICommodity::SetContent(CashStore::CommodityPtr content) {
    commodity = std::move(content);
    const DataIAPCommodity::CommodityConfig* look = DataIAPCommodity::Instance().GetDataConfig(commodity->payCode);
    nameText->SetText(look ? Tr(TextKey{look->name}) : commodity->payCode);
    if (look) iconImg->sprite = look->icon;
    priceText->SetText(PriceText(*commodity));
    // Undoes what an earlier content left behind. OnDeal refills the same tile, and a substitute
    // would otherwise inherit the sold-out state.
    canBuy = true;
    ShowTip(false);
    const IAPService* service = Service();
    // The date is looked at before the purchase limit, and just one of the two sets the tip.
    // Without a service neither is checked and the offer shows as open.
    if (commodity->isTimer && service) {
        // Counted from the server's time, so the device's clock does not decide when an offer
        // ends.
        const double days = (commodity->end - service->GetServerDT()).TotalDays();
        ShowTip(days > 0);
        if (days <= 0) {
            canBuy = false;
            priceText->SetText(Tr(Txt::string_commodity_sellout));
        } else if (days < 1) {
            quotaTipText->SetText(Tr(Txt::string_quotaFom_time02));
        } else {
            // Part days are rounded up: 2.3 days left reads as 3. Exactly 1 reads as 1, and
            // anything below that takes the fixed text above.
            quotaTipText->SetText(fmt::format(fmt::runtime(Tr(Txt::string_quotaFom_time01)), std::ceil(days)));
        }
    } else if (commodity->isRestrictions() && service) {
        // A limit of 3 with 1 bought leaves 2 in the tip. At 3 bought nothing is left, so the tip
        // hides and the price gives way to the sold-out text.
        const int left = commodity->nBuyCnt - service->GetCommodityBuyCnt(commodity->payCode);
        ShowTip(left > 0);
        if (left > 0) {
            quotaTipText->SetText(fmt::format(fmt::runtime(Tr(Txt::string_quotaFom_number)), left));
        } else {
            canBuy = false;
            priceText->SetText(Tr(Txt::string_commodity_sellout));
        }
    }
}

void ItemUIGift::SetContent(CashStore::CommodityPtr content) {
    ItemUICommodity::SetContent(std::move(content));
    // The argument has been moved from, so the pay code is read from the member that the base call
    // has just set.
    if (effectBackImg) effectBackImg->sprite = DataIAPCommodity::Instance().GetGiftImg(commodity->payCode).effectBack;
}

void ItemUIInvest::SetContent(CashStore::CommodityPtr content) {
    ItemUICommodity::SetContent(std::move(content));
    // The cast gives null for any other kind of commodity. Both flags are then false, which hides
    // both extras and keeps the gift pointers from being read.
    const auto* tokens = dynamic_cast<const CashStore::CashTokenCommodity*>(commodity.get());
    const bool gift = tokens && tokens->HasGift(), first = tokens && tokens->HasFpGift();
    giftGO->SetActive(gift);
    if (gift) giftText->SetText(fmt::format(fmt::runtime(Tr(Txt::string_format_extragift)), tokens->gift->value));
    fpGiftGO->SetActive(first);
    if (first) fpGiftText->SetText(fmt::format(fmt::runtime(Tr(Txt::FIRSTinvest)), tokens->fpGift->value));
}

void PurchasePanel::OnPanelOpen() {
    object->SetActive(true);
    // Later openings show the tiles as they stand, and the deal event is subscribed to only once.
    if (bInit) return;
    bInit = true;
    tiles.NameRows("Tile");
    tiles.Bind({this, [this](ItemUICommodity&, int index) { OnClickBuy(index); }});
    if (IAPService* service = Service()) service->OnCompleteDealEvent.Add(this, &PurchasePanel::OnDeal);
    Fill();
}

void PurchasePanel::OnPanelClose() {
    object->SetActive(false);
}

void PurchasePanel::Fill() {
    shown.clear();
    if (const IAPService* service = Service()) {
        shown = service->GetCommoditiesWithLabel(commodityGroup);
        if (alsoGroup >= 0) {
            // The second group follows the first in one index range: after 4 goods of the first,
            // its own start at index 4.
            for (auto& more : service->GetCommoditiesWithLabel(alsoGroup)) shown.push_back(std::move(more));
        }
    }
    tiles.Fill(clonePrefab, static_cast<int>(shown.size()),
               [this](ItemUICommodity& tile, int index) { tile.SetContent(shown[index]); });
}

void PurchasePanel::OnClickBuy(int index) {
    const Ref<ItemUICommodity> tile = tiles.At(index);
    if (!tile) return;
    if (!tile->CanBuy()) return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_commdoity_cantbuy));
    // A type outside 0 to 3 on a plain tile ends here without a message; a gift tile passes both
    // checks.
    if (!tile->OpensWindow()) return;
    sumbitWindow->SetProduct(tile->commodity);
    sumbitWindow->object->SetActive(true);
}

// A finished deal of a limited offer changes what its tile offers: a bought-up diamond offer gives way to its
// substitute, and others show that they are sold out.
void PurchasePanel::OnDeal(const Zarn_IAPService::ZarnDealInfo& deal) {
    const IAPService* service = Service();
    if (!service) return;
    for (int index = 0; index < tiles.Count(); ++index) {
        const Ref<ItemUICommodity> tile = tiles.At(index);
        // The loop goes on after a match, so each limited tile with this pay code is refreshed.
        if (!tile || tile->commodity->payCode != deal.payCode || !tile->commodity->isRestrictions()) continue;
        CashStore::CommodityPtr real = service->GetRealCommodityWithPayCode(deal.payCode);
        // The vector changes along with the tile to keep the indexes matched. With no commodity
        // returned the present one stays, and setting it again recounts what is left.
        shown[index] = real ? real : shown[index];
        tile->SetContent(shown[index]);
    }
}
