/*
 * Shows the player's balances and holds a counter back while a reward flies to it. The player data
 * manager's events set each counter's balance, numNow, while numLast is what the label shows;
 * OnStep closes the gap between the two for counters that may roll. ShowCoinAdd and ShowGoldAdd
 * stop the counter, credit the player and launch an Effect_CoinAdd, which calls SetShowAdd to let
 * it roll again. Until Init has run, the counters do not roll and the "+" buttons cannot be
 * switched.
 */
#include "ui/framework/UICoin.h"

#include "data/tables/DataEffect.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Layout.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_IAP.h"
#include "ui/framework/LobbyRoot.h"
#include "ui/framework/UIPanel.h"

DEFINE_COMPONENT(UICoinCounter)
DEFINE_COMPONENT(UICoin, Btn_Coin, Btn_Rudy, Btn_AdCoin, Btn_RMB)

namespace {

using AddType = Effect_CoinAdd::AddType;

constexpr float OutOfView = 200;
// An amount of 250 asks for 25 particles; the effect itself bounds the number.
constexpr int AmountPerParticle = 10;

// A counter rolls in large steps until it is this near its balance.
constexpr int FineRollGap = 15;
constexpr int LargeRollStep = 10;

// The store's groups of goods.
constexpr int PaidCurrencyGroup = 0;
constexpr int ExchangeGroup = 5;

}  // namespace

void UICoin::CoinInfo::Display(int number) {
    numLast = number;
    txt->SetText(std::to_string(number));
}

void UICoin::CoinInfo::Roll() {
    if (!mayRoll) return;
    // Caught up, so the permission is used up. A later balance without `showOnce` then stays
    // unshown until SetShowAdd or a direct display.
    if (numLast == numNow) {
        mayRoll = false;
    } else if (numLast > numNow) {
        // A fall in the balance is shown at once; only a rise is rolled.
        Display(numNow);
    } else {
        // From 0 to 100 this takes nine steps of 10 and then ten of 1. The large step is smaller
        // than the gap that allows it, so it cannot overshoot.
        Display(numLast + (numNow - numLast > FineRollGap ? LargeRollStep : 1));
    }
}

void UICoin::OnCreate() {
    // The scene's counters are matched by position, so their order there must be that of CoinType.
    for (size_t i = 0; i < list_coin.size(); ++i) {
        list_coin[i].rect = counters[i];
        list_coin[i].txt = counters[i]->txt;
    }
    Counter(CoinType::coin).mayRoll = Counter(CoinType::rudy).mayRoll = true;
}

void UICoin::Init() {
    if (isInit) return;
    Counter(CoinType::adCoin).rect->object->SetActive(false);
    // Read once: a store that opens or closes later does not change the bar after this.
    iapIsOpen = PlayerData::Manager::Instance()->IAP()->IapIsOpen();
    Counter(CoinType::rmb).rect->object->SetActive(iapIsOpen);
    ResetCoin();
    isInit = true;
}

void UICoin::ResetCoin() {
    const auto manager = PlayerData::Manager::Instance();
    // Subscribes once for each manager. Without this test every showing of the bar would add the
    // handlers again, and after a new login the bar would miss the new manager's events.
    if (!pManager) {
        pManager = manager;
        manager->OnCoinChance.Add(this, &UICoin::Data_OnCoinChance);
        manager->OnGoldChance.Add(this, &UICoin::Data_OnGoldChance);
        manager->OnAdCoinChance.Add(this, &UICoin::Data_OnAdCoinChance);
        manager->OnRMBChance.Add(this, &UICoin::Data_OnRMBChance);
    }
    Data_OnCoinChance(manager->GetCoin(), true);
    Data_OnGoldChance(manager->GetGold(), true);
    Data_OnAdCoinChance(manager->GetAdCoin(), false);
    Data_OnRMBChance(manager->GetRMB());
}

void UICoin::SetCoinShow(bool show) {
    coinIsShow = show;
    rect_show->SetActive(show);
    if (!show) return;
    Init();
    // Init does its work only once, so a later showing needs this to pick up the current balances.
    ResetCoin();
    Widgets::RebuildLayout(rect_show);  // A reward may take aim in this very frame.
}

void UICoin::SetCoinNotUp(bool notUp) {
    if (isInit) rect_show->SetAnchoredPosition({0, notUp ? 0 : OutOfView});
}

void UICoin::SetAddShow(bool show) {
    if (!isInit || !coinIsShow) return;
    // The first two buttons lead to the store and are dead without it, while the advert button
    // needs only the lobby's panel.
    AddShowOne(CoinType::coin, show && iapIsOpen);
    AddShowOne(CoinType::rudy, show && iapIsOpen);
    AddShowOne(CoinType::adCoin, show);
    AddShowOne(CoinType::rmb, show);
}

void UICoin::AddShowOne(CoinType type, bool show) {
    const Ref<UICoinCounter> counter = Counter(type).rect;
    counter->object->Require<Button>()->interactable = show;
    counter->add->SetActive(show);
}

void UICoin::Data_OnCoinChance(int num, bool showOnce) {
    SetBalance(CoinType::coin, num, showOnce);
}

void UICoin::Data_OnGoldChance(int num, bool showOnce) {
    SetBalance(CoinType::rudy, num, showOnce);
}

void UICoin::Data_OnAdCoinChance(int num, bool /*showOnce*/) {
    // This balance and the RMB one have no flight, so they are always displayed straight away.
    SetBalance(CoinType::adCoin, num, true);
}

void UICoin::Data_OnRMBChance(int num) {
    SetBalance(CoinType::rmb, num, true);
}

void UICoin::SetBalance(CoinType type, int num, bool showOnce) {
    CoinInfo& counter = Counter(type);
    // A negative balance is shown as 0.
    counter.numNow = std::max(num, 0);
    if (showOnce) counter.Display(counter.numNow);
}

void UICoin::ShowCoinAdd(Vec3 startPos, int num) {
    // Stopped before the credit, so that the change of balance cannot set the counter rolling
    // ahead of the coins.
    Counter(CoinType::coin).mayRoll = false;
    PlayerData::Manager::Instance()->SetCoinAdd(num, true);
    Fly(startPos, num, AddType::coin);
}

void UICoin::ShowGoldAdd(Vec3 startPos, int num) {
    Counter(CoinType::rudy).mayRoll = false;
    PlayerData::Manager::Instance()->SetGoldAdd(num, false);
    Fly(startPos, num, AddType::gold);
}

void UICoin::Fly(Vec3 startPos, int num, AddType aType) {
    // With nothing to fly no effect would ever release the counter, so it is released here.
    if (num <= 0) return SetShowAdd(aType);
    const auto effect = DataEffect::Instance().CreateSceneEffect(startPos, DataEffect::EffectScene::coinAdd, true);
    // Whole division: 35 gives 3, which the effect raises to its minimum of 5.
    effect->Require<Effect_CoinAdd>()->ShowCoinAdd(num / AmountPerParticle, aType);
}

void UICoin::SetShowAdd(AddType aType) {
    Counter(aType == AddType::gold ? CoinType::rudy : CoinType::coin).mayRoll = true;
}

const UICoin::CoinInfo& UICoin::CounterOf(AddType aType) const {
    return list_coin.at(static_cast<size_t>(aType == AddType::gold ? CoinType::rudy : CoinType::coin));
}

Vec3 UICoin::GetEndPoint(AddType aType) const {
    return CounterOf(aType).rect->point->Position();
}

Vec3 UICoin::GetIconPoint(AddType aType) const {
    return CounterOf(aType).rect->image->Position();
}

void UICoin::Btn_Coin() {
    OpenStore(ExchangeGroup);
}

void UICoin::Btn_Rudy() {
    OpenStore(ExchangeGroup);
}

void UICoin::Btn_RMB() {
    OpenStore(PaidCurrencyGroup);
}

void UICoin::Btn_AdCoin() {
    const auto lobby = LobbyRoot::Current();
    // Outside the lobby there is nothing to open, so the tap turns the "+" buttons off instead.
    if (!lobby) return SetAddShow(false);
    // A panel that is already open is left as it is.
    if (const auto panel = lobby->GetBoxPanel(); panel && !panel->IsOpen()) panel->PanelOpen(true, true);
}

void UICoin::OpenStore(int commodityGroup) {
    const auto lobby = LobbyRoot::Current();
    if (!lobby || !iapIsOpen) return SetAddShow(false);
    lobby->OpenStore(commodityGroup);
}

void UICoin::OnStep() {
    if (!isInit) return;
    // Each counter moves at most one step per call, so a large gain takes longer to roll up.
    for (CoinInfo& counter : list_coin) counter.Roll();
}
