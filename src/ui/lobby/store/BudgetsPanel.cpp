/*
 * Fills a store tab with exchange tiles and carries a tap through to a paid purchase. Fill puts
 * the budgets of the tab's group into a vector whose indexes match the tiles, so one index finds
 * both the tile and its budget. OnClickBuy checks ownership and purse, then asks; a yes runs Buy,
 * which checks ownership again and sends the order. The answer books price and incomes locally and
 * refreshes the tile. OnPanelOpen comes first, since it binds the taps and makes the tiles.
 */
#include "ui/lobby/store/BudgetsPanel.h"

#include <fmt/format.h>

#include "data/goods/BudgetStoreMgr.h"
#include "data/goods/GoodsHelper.h"
#include "data/goods/GoodsInfo.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataIAPCommodity.h"
#include "data/tables/DataSkin.h"
#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Skin.h"
#include "services/ZarnZuvManager.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"

DEFINE_COMPONENT(ItemUIBudget)
DEFINE_COMPONENT(BudgetsPanel, ChangleSplit)

using PlayerData::Manager;

void ItemUIBudget::SetContent(GoodsBook::BudgetPtr content) {
    budget = std::move(content);
    // Only the first income decides the tile's badge and sold-out state. A budget without incomes
    // gets a default BoxClipInfo, because front() on an empty list is undefined.
    incomeBCI = budget->incomes.empty() ? BoxClipInfo{} : budget->incomes.front()->ConvertToBoxClipInfo();
    const DataIAPCommodity::BudgetCongif* look = DataIAPCommodity::Instance().GetBudgetConfig(budget->ID);
    // Without a table entry the name stays empty, and OnClickBuy then asks with the income's own
    // title.
    nameText->SetText(look ? Tr(TextKey{look->name}) : std::string{});
    if (look) iconImg->sprite = look->icon;
    const bool isSkin = incomeBCI.type == BoxClipInfo::Skin;
    // The parent is switched so that the whole badge goes, not just its words. It is set both ways
    // because a tile can be filled more than once.
    cornerText->object->Parent()->SetActive(isSkin);
    if (isSkin) {
        const auto owners = DataSkin::Instance().CheakSkinCType(static_cast<SkinType>(incomeBCI.id), incomeBCI.num);
        cornerText->SetText(owners.empty() ? std::string{} : DataChar::Instance().GetCharInfoByType(owners[0]).name);
    }
    // IsSoldOut reads incomeBCI, so this has to come after that field is set.
    priceText->SetText(IsSoldOut() ? Tr(Txt::string_commodity_sellout) : std::to_string(budget->outlays->value));
}

bool ItemUIBudget::IsSoldOut() const {
    return incomeBCI.type == BoxClipInfo::Skin &&
           Manager::Instance()->Skin()->CheakIsHaveSkin(incomeBCI.id, incomeBCI.num);
}

namespace {

// Ad tickets stand in for the videos that reward screens offer, so they are sold only where a video can be shown.
bool SellsAdTickets() {
    return ZarnZuvManager::Instance().IsVideoReady();
}

bool GivesAdTickets(const GoodsBook::BudgetInfo& budget) {
    return std::ranges::any_of(
        budget.incomes, [](const auto& goods) { return goods && goods->label == GoodsBook::GoodsInfo::Goods_ADToken; });
}

}  // namespace

void BudgetsPanel::OnPanelOpen() {
    object->SetActive(true);
    if (!bInit) {
        bInit = true;
        tiles.NameRows("Tile");
        tiles.Bind({this, [this](ItemUIBudget&, int index) { OnClickBuy(index); }});
        // Read before Fill, which filters the ticket budgets by this flag.
        sellsAdTickets = SellsAdTickets();
        return Fill();
    }
    if (commodityGroup == TokenGroup && std::exchange(sellsAdTickets, SellsAdTickets()) != sellsAdTickets)
        return Fill();
    // A skin may have come from a box or the skin screen since: its tile says it is owned.
    for (int index = 0; index < tiles.Count(); ++index) {
        // Giving a tile its own budget again repeats the ownership check. SetContent takes the
        // pointer by value, so the tile's own copy can be passed in.
        if (const Ref<ItemUIBudget> tile = tiles.At(index)) tile->SetContent(tile->budget);
    }
}

// The window is touched only if this tab's own question is open, so a question asked from
// elsewhere is not declined by closing the tab.
void BudgetsPanel::OnPanelClose() {
    object->SetActive(false);
    // A purchase still asked about would be left over whatever comes next: leaving the tab declines it.
    if (std::exchange(isAsking, false)) PopWindow_Comfire::GetWindow()->Btn_Comfire(false);
}

void BudgetsPanel::Fill() {
    budgets.clear();
    // With no store loaded the list stays empty and the tab gets no tiles.
    if (const auto store = *GoodsBook::BudgetStoreMgr::storeMgr) {
        const auto& book = commodityGroup == TokenGroup ? store->tokenBudetStore : store->skinBudgetStore;
        for (const auto& [id, budget] : book) {
            // A budget left out here never enters the vector, so the indexes stay in step with the
            // tiles. The ticket filter applies to the token tab alone.
            if (commodityGroup != TokenGroup || sellsAdTickets || !GivesAdTickets(*budget)) budgets.push_back(budget);
        }
    }
    tiles.Fill(clonePrefab, static_cast<int>(budgets.size()),
               [this](ItemUIBudget& tile, int index) { tile.SetContent(budgets[index]); });
}

void BudgetsPanel::ChangleSplit(int option) {
    split = option;
    for (int index = 0; index < tiles.Count(); ++index) {
        const Ref<ItemUIBudget> tile = tiles.At(index);
        const BoxClipInfo& income = tile->incomeBCI;
        bool shown = true;
        if (income.type == BoxClipInfo::Skin && split >= 0) {
            const auto owners = DataSkin::Instance().CheakSkinCType(static_cast<SkinType>(income.id), income.num);
            const bool chickens = !owners.empty() && DataChar::Instance().GetGroup(owners[0]) == CharGroupType::ck;
            // Option 1 keeps the chickens' skins and option 0 all the others. A skin with no known
            // owner counts as not a chicken's, so it shows under 0.
            shown = chickens == (split == 1);
        }
        tile->object->SetActive(shown);
    }
    for (int button = 0; const Ref<SceneObject>& light : splitLights) {
        // The lights start at option -1: -1 lights button 0, 0 lights button 1, and 1 lights
        // button 2. A missing light is skipped but still counted.
        if (light) light->SetActive(button == split + 1);
        ++button;
    }
}

void BudgetsPanel::OnClickBuy(int index) {
    const Ref<ItemUIBudget> tile = tiles.At(index);
    if (!tile) return;
    if (tile->IsSoldOut()) return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_commdoity_cantbuy));
    // A price that the purse cannot pay is told at once, rather than asked about and then refused.
    if (!Manager::Instance()->GetBudgetState(budgets[index]->ID)) {
        return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_store_buy_failed));
    }
    const DataUI::ClipInfo income = DataUI::Instance().GetClipUIInfo(tile->incomeBCI);
    PopWindow_Comfire::PopWindowSet question;
    question.content = fmt::format(fmt::runtime(Tr(Txt::string_formmat_buy)), budgets[index]->outlays->value,
                                   tile->nameText->GetText().empty() ? income.title : tile->nameText->GetText());
    question.nDuration = 0;
    question.sumbitCB = {this, [this, index](bool yes) {
                             // Cleared on either answer, so that closing the tab later does not
                             // answer the window a second time.
                             isAsking = false;
                             if (yes) Buy(index);
                         }};
    // Set before the window is presented: were it set afterwards, an answer arriving during that
    // call would be overwritten and the flag left standing.
    isAsking = true;
    PopWindow_Comfire::GetWindow()->BeginPresent(std::move(question), object->Root());
}

void BudgetsPanel::Buy(int index) {
    const Ref<ItemUIBudget> tile = tiles.At(index);
    // The tile may be stale: a skin that has been bought since is not paid for again.
    if (!tile || tile->IsSoldOut()) return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_commdoity_cantbuy));
    // Until the answer comes, the waiting overlay takes the taps: a skin bought again meanwhile would be paid twice.
    const Ref<UIScreen> store = object->GetInParents<UIScreen>();
    if (store && store->IsBusy()) return;
    const int32_t id = budgets[index]->ID;
    const auto take = [this, index](GoodsBook::BudgetPtr bought, std::string answer) {
        // A refusal, or an answer without a budget, leaves the local data untouched.
        if (answer != GoodsHelper::RET_OK || !bought) {
            return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_store_buy_failed));
        }
        BoxClipInfo price;
        std::vector<BoxClipInfo> incomes;
        // The amounts to book come from the budget in the answer, not from the tile, which may
        // show something else by then.
        GoodsHelper::Budget2PBCIInfo(*bought, price, incomes);
        const Ref<Manager> player = Manager::Instance();
        player->LocalDataAdd({price});
        player->LocalDataAdd(incomes);
        Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_store_buy_ok));
        // The tile is looked up again because the rows may have changed while the order was under
        // way. Setting its content after the booking lets a skin just bought show as sold out.
        if (const Ref<ItemUIBudget> shown = tiles.At(index)) shown->SetContent(shown->budget);
    };
    Callback<GoodsBook::BudgetPtr, std::string> answer{this, take};
    // The overlay wraps the answer, so the wrapped callback must be the one passed on. Outside a
    // UIScreen the plain answer is used.
    if (store) answer = store->Busy(nullptr, std::move(answer));
    GoodsHelper::Instance()->BuyBudget(id, std::move(answer));
}
