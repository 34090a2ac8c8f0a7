/*
 * Fills the store's purchase window and carries a purchase through to the goods or a message.
 * SetProduct takes either a commodity or an exchange and drops the other, so OnBuyButton only has
 * to look for a commodity. The answer arrives in TakeAnswer, which hides the window and sorts the
 * result. When the award failed, OnAwardFaild, AskAgain and TakeRetry form a loop that retureCnt
 * brings to an end. Success by either route ends in Granted.
 */
#include "ui/lobby/store/DetailInfoWindow.h"

#include <fmt/format.h>

#include "data/goods/GoodsInfo.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataIAPCommodity.h"
#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "services/store/IAPServiceMgr.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/lobby/store/BoxReveal.h"
#include "ui/lobby/store/CommodityPanel.h"

DEFINE_COMPONENT(ItemUIGoods)
DEFINE_COMPONENT(ItemUIPool)
DEFINE_COMPONENT(DetailInfoWindow, OnBuyButton, Btn_Close)

using Zarn_IAPService::IAPService;
using Zarn_IAPService::IAPServiceMgr;

namespace {

constexpr int RevealBoxId = 999;

}  // namespace

// The picture is set for every type, while a type outside the cases leaves both texts empty and so
// shows the picture alone.
void ItemUIGoods::SetContent(const GoodsBook::GoodsInfo& goods) {
    const BoxClipInfo entry = goods.ConvertToBoxClipInfo();
    const DataUI::ClipInfo look = DataUI::Instance().GetClipUIInfo(entry);
    iconImg->sprite = look.spr;
    std::string name, number;
    switch (entry.type) {
        case BoxClipInfo::Currency:
        case BoxClipInfo::PowerClip:
        case BoxClipInfo::CharacterPiece: number = fmt::format("{0} X{1}", look.title, look.num); break;
        case BoxClipInfo::Skin:
            // Skin entry 1 goes on one line with the amount in brackets: a title of Hat and a num
            // of 5 give Hat(5). Other skins use both labels, with look.num in the name and the
            // title in the number.
            if (entry.id == 1) {
                number = fmt::format("{1}({0})", look.num, look.title);
            } else {
                name = look.num;
                number = look.title;
            }
            break;
        default: break;
    }
    nameText->SetText(name);
    nameText->object->SetActive(!name.empty());
    numberText->SetText(number);
}

void ItemUIPool::SetContent(const CashStore::Commodity::DrewPool& pool) {
    // A count of 3 with a range that starts at 5 gives 15. An empty range gives 0, as it has no
    // first element to read.
    const int count = pool.count * (pool.range.empty() ? 0 : pool.range.front());
    std::string kind;
    // The group is read from the second entry, so the size test has to come first. A charPeace
    // pool with fewer than two entries matches no later label and shows the bare number.
    if (pool.label == "charPeace" && pool.pool.size() > 1) {
        const bool hunters = DataChar::Instance().GetGroup(static_cast<CharType>(pool.pool[1])) == CharGroupType::lm;
        kind = Tr(hunters ? Txt::string_pool_charpeace_lm : Txt::string_pool_charpeace_ck);
    } else if (pool.label == "item") {
        kind = Tr(Txt::string_pool_item);
    } else if (pool.label == "foot") {
        kind = Tr(Txt::string_pool_foot);
    } else if (pool.label == "weapon") {
        kind = Tr(Txt::string_pool_weapon);
    }
    numberText->SetText(kind.empty() ? std::to_string(count) : fmt::format("{0} X{1}", kind, count));
}

void DetailInfoWindow::SetProduct(CashStore::CommodityPtr commodity) {
    if (!commodity) throw std::invalid_argument{"the purchase window needs a commodity or an exchange"};
    if (commodity == product) return;
    product = std::move(commodity);
    // Clearing the exchange keeps just one of the two pointers set. It also means that the same
    // exchange, shown next, is laid out anew, since the comparison in the other overload no longer
    // matches.
    budget = {};
    poolRows.Fill(poolUIPrefabs, static_cast<int>(product->poolList.size()),
                  [this](ItemUIPool& row, int index) { row.SetContent(product->poolList[index]); });
    ShowGoods(product->goodsList);
    priceIcon->object->SetActive(false);
    priceText->SetText(ItemUICommodity::PriceText(*product));
    Log::Info("Price Text[all:{0}  symbol:{1}  price:{2}", priceText->GetText(),
              DataIAPCommodity::Instance().currencySymbol, product->price);
}

void DetailInfoWindow::SetProduct(GoodsBook::BudgetPtr exchange) {
    if (!exchange) throw std::invalid_argument{"the purchase window needs a commodity or an exchange"};
    if (exchange == budget) return;
    budget = std::move(exchange);
    product = {};
    // An exchange has no pools, so the rows left by an earlier commodity are emptied.
    poolRows.Fill(poolUIPrefabs, 0, [](ItemUIPool&, int) {});
    ShowGoods(budget->incomes);
    priceIcon->object->SetActive(true);
    priceText->SetText(std::to_string(budget->outlays->value));
}

void DetailInfoWindow::ShowGoods(const GoodsBook::GoodsList& goods) {
    goodsRows.Fill(goodsUIPrefabs, static_cast<int>(goods.size()),
                   [&goods](ItemUIGoods& row, int index) { row.SetContent(*goods[index]); });
}

void DetailInfoWindow::OnBuyButton() {
    IAPService* service = IAPServiceMgr::Instance().Service();
    // An exchange leaves product null, so pressing the button then does nothing here, just as when
    // there is no service.
    if (!product || !service) return;
    // Each purchase gets its full number of automatic retries, whatever an earlier one used up.
    retureCnt = 0;
    service->PurchaseItem({product->payCode}, Waiting(&DetailInfoWindow::TakeAnswer));
}

// Turns a member function into an answer callback, so the first purchase (TakeAnswer) and the
// repeats (TakeRetry) share one way of waiting. Outside a UIScreen the plain answer is returned,
// with no overlay.
DetailInfoWindow::Answer DetailInfoWindow::Waiting(Take take) {
    Answer answer{this,
                  [this, take](std::string result, std::vector<BoxClipInfo> goods) { (this->*take)(result, goods); }};
    // The store waits with the overlay until the answer comes or the store closes.
    const Ref<UIScreen> screen = object->GetInParents<UIScreen>();
    return screen ? screen->Busy(Ref<Selectable>{}, std::move(answer)) : answer;
}

void DetailInfoWindow::TakeAnswer(const std::string& result, const std::vector<BoxClipInfo>& goods) {
    Log::Info("Purchase answer: {} with {} goods", result, goods.size());
    object->SetActive(false);
    if (result == IAPService::RET_OK) return Granted(goods);
    if (result == IAPService::AwardFailed) return OnAwardFaild();
    if (result == IAPService::PayFailed)
        return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::iaperr_short_ordercancle));
    if (result == IAPService::SoldOut)
        return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_commdoity_cantbuy));
    // No other answer may leave the wait open.
    Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::iaperr_short_unavailable));
}

void DetailInfoWindow::Granted(const std::vector<BoxClipInfo>& goods) {
    Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::iaperr_short_ok));
    BoxReveal::OpenBox(RevealBoxId, goods, DataIAPCommodity::Instance().boxSprite);
}

void DetailInfoWindow::OnAwardFaild() {
    Log::Info("OnAwardFaild: retry {}", retureCnt);
    if (retureCnt < AutoRetries) {
        // Waiting runs when the lambda below is built, not when the timer fires; that is what
        // keeps the wait open through the delay.
        ++retureCnt;
        // Runs on with the window hidden; the wait stays open meanwhile.
        return CallAfter(
            RetryDelay, [this, answer = Waiting(&DetailInfoWindow::TakeRetry)] { AskAgain(answer); }, "AwardRetry");
    }
    Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::iaperr_short_awardfaild));
    PopWindow_Comfire::PopWindowSet notice;
    notice.windowsFlag = PopWindow_Comfire::WindowFlag::NoCancel;
    notice.nDuration = 999;
    if (retureCnt == AutoRetries) {
        // Moved past AutoRetries before the player can answer, so a failure of the manual try
        // lands in the other branch instead of offering the button again.
        retureCnt = AutoRetries + 1;
        notice.content = Tr(Txt::iaperr_detail_orderreture);
        notice.sumbitCB = {this, [this](bool) {
                               Log::Info("OnAwardFaild: reture ");
                               AskAgain(Waiting(&DetailInfoWindow::TakeRetry));
                           }};
    } else {
        notice.content = Tr(Txt::iaperr_detail_dealfaild);
    }
    PopWindow_Comfire::GetWindow()->BeginPresent(std::move(notice), object->Parent());
}

void DetailInfoWindow::AskAgain(Answer answer) {
    IAPService* service = IAPServiceMgr::Instance().Service();
    // Without a service the request counts as one more failed award, so the wait still gets its
    // answer and the retry count moves on.
    if (!service) return answer(IAPService::AwardFailed, {});
    service->RetureIAPDeal(std::move(answer));
}

void DetailInfoWindow::TakeRetry(const std::string& result, const std::vector<BoxClipInfo>& goods) {
    // The reply to a repeat is compared without regard to case. Anything but ok counts as another
    // failed award and goes back to the counter.
    if (ToLower(result) == "ok") return Granted(goods);
    OnAwardFaild();
}
