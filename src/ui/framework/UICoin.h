#pragma once

#include <array>

#include "engine/scene/Scene.h"
#include "ui/framework/Effect_CoinAdd.h"

class Text;

// One balance of the bar: a button with the amount, its icon, and a "+" to buy more.
class UICoinCounter : public Component {
public:
    Part<Text> txt;
    Part<SceneObject> image, point, add;  // The point is where a flying reward lands.
    COMPONENT(UICoinCounter, Component, txt, image, point, add)
};

// The currency bar on the UI root. It follows the player's balances, and can roll a counter up as a reward arrives.
class UICoin : public Component {
public:
    enum class CoinType { coin, rudy, adCoin, rmb, no };

    // Empty until the UI root exists.
    static Ref<UICoin> Instance() { return Scene::FindCached<UICoin>(); }

    void Init();
    void ResetCoin();  // Shows the balances as they stand.

    void SetCoinShow(bool show);
    void SetCoinNotUp(bool notUp);  // In view, or moved up out of it.
    void SetAddShow(bool show);     // Whether the "+" buttons work.
    void AddShowOne(CoinType type, bool show);

    // Without `showOnce` the counter waits for its turn to roll.
    void Data_OnCoinChance(int num, bool showOnce);
    void Data_OnGoldChance(int num, bool showOnce);
    void Data_OnAdCoinChance(int num, bool showOnce);
    void Data_OnRMBChance(int num);

    // These credit the player, and fly the reward from a world position to the bar.
    void ShowCoinAdd(Vec3 startPos, int num);
    void ShowGoldAdd(Vec3 startPos, int num);
    void SetShowAdd(Effect_CoinAdd::AddType aType);
    Vec3 GetEndPoint(Effect_CoinAdd::AddType aType) const;
    Vec3 GetIconPoint(Effect_CoinAdd::AddType aType) const;

    void Btn_Coin();
    void Btn_Rudy();
    void Btn_AdCoin();
    void Btn_RMB();

    Part<SceneObject> rect_show;
    std::array<Part<UICoinCounter>, 4> counters;  // By CoinType.

    COMPONENT(UICoin, Component, rect_show, counters)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    struct CoinInfo {
        void Display(int number);
        void Roll();

        Ref<UICoinCounter> rect;
        Ref<Text> txt;
        int numNow = 0;   // The balance.
        int numLast = 0;  // What is shown.
        bool mayRoll = false;
    };

    CoinInfo& Counter(CoinType type) { return list_coin.at(static_cast<size_t>(type)); }
    const CoinInfo& CounterOf(Effect_CoinAdd::AddType aType) const;
    void SetBalance(CoinType type, int num, bool showOnce);
    void Fly(Vec3 startPos, int num, Effect_CoinAdd::AddType aType);
    void OpenStore(int commodityGroup);

    std::array<CoinInfo, 4> list_coin;
    Ref<Object> pManager;  // Whose events it listens to. Logging out makes a new one.
    bool isInit = false;
    bool iapIsOpen = false;
    bool coinIsShow = false;
};
