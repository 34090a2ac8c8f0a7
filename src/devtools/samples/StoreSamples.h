#pragma once

#include <string>
#include <vector>

#include "devtools/samples/EngageSamples.h"
#include "sdk/iap/IAPRecords.h"

// The purchase module by hand: a product list cached in the preferences, buying the chosen product with its result
// and transaction lines, marking deals processed, and the purchase service's queries.
class IAPTest : public EngageSample {
public:
    static constexpr const char* KEY_IAPPRODUCT_CACHE = "iapproduct.cache";

    std::string messagetext;                  // The last deal line of a successful purchase.
    std::string buybutton1;                   // The chosen product.
    std::vector<std::string> m_callbackinfo;  // The callback lines.
    std::vector<std::string> m_availSDKInfo;  // Empty until the module's start has answered.
    int32_t m_selindex = 0;

    static std::vector<Zuv::IAPProductInfo>& Products();
    static IAPTest* Instance();
    static int32_t& SelectedIndex();  // The chosen product; it outlasts the sample.

    void InitTestUser();
    void ChangeSKU();
    void BuyAnotherButtonClicked();
    void clearTextInfo();
    void GetAllPurchase();
    void GetUnProcessed();
    void GetAllDetails();
    void GetSubscription();
    void RefreshProducts();
    void SelectSDK();
    void RestorePurchase();
    void UpdateClientID();
    void ExitSDK();
    std::vector<Entry> Buttons() override;

    COMPONENT(IAPTest, EngageSample)

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Draw() override;
    // Low enough for all thirteen to stand in one column of a 720-pixel screen.
    Vec2 ButtonSize() const override { return {200, 46}; }

private:
    // Once the store has started: every deal still open is marked processed.
    void CloseOpenDeals();
    void CallbackLine(bool transaction, const std::string& result, const std::string& id, const std::string& orders);
};

// The game-currency purchase by hand, with a test catalogue of five products that each creation appends.
class MidasIAPTest : public EngageSample {
public:
    static std::vector<Zuv::IAPProductInfo>& m_cpProducts();
    int32_t m_itemSelIndex = 0;
    std::vector<std::string> m_info;

    std::vector<Entry> Buttons() override;

    COMPONENT(MidasIAPTest, EngageSample)

protected:
    void OnCreate() override;
    void Draw() override;
};
