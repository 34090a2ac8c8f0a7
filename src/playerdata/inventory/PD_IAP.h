#pragma once

#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "playerdata/SubHolder.h"

namespace PlayerData {

// Starts the store service and keeps the skins that it sells for gems.
class PD_IAP : public SubHolder {
public:
    struct IAPSkinInfo {
        SkinType sType{};
        int id = 0;
        int price = 0;
        int buyId = 0;  // The budget.
    };

    // Without `isOpen` it starts the plain service, which sells nothing.
    void Net_IAPInit(bool isOpen, Callback<bool> done);
    bool IapIsOpen() const;
    std::vector<IAPSkinInfo> GetIapSkin() const;
    // Answers "ok", "noSkin" or the refusal of the goods service. The caller takes the price.
    void Net_BuySkinOne(SkinType type, int index, Callback<std::string> done);

    Event<bool> OnIAPInit;
    bool iapIsInit = false;

    COMPONENT(PD_IAP, SubHolder)

protected:
    void OnInit() override { iapIsInit = false; }

private:
    std::vector<IAPSkinInfo> list_iapSkin;
};

using IAPSkinInfo = PD_IAP::IAPSkinInfo;

}  // namespace PlayerData
