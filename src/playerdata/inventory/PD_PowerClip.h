#pragma once

#include <vector>

#include "data/GameEnums.h"
#include "playerdata/SubHolder.h"

namespace PlayerData {

// The level and count of every power clip of the item table. An unknown item id changes nothing.
class PD_PowerClip : public SubHolder {
public:
    static constexpr const char* POWERCLIP = "POWERCLIP";

    struct PowerClipInfo {
        int itemId = 0;
        int level = 0;  // 0 before the first upgrade.
        int levelMax = 0;
        int number = 0;
        int id = 0;  // By which a character equips it.
        CharGroupType gType{};
        int levelPower = 0;
        // The clips and coins that the next level takes; -1 at the top.
        int levelUpNum = 0;
        int levelUpPrice = 0;
    };

    // Takes the price.
    void Net_UpPowerClip(int id, Callback<bool> done);
    void SetPowerClip(int itemId, int level, int num, bool beSave);
    void SetPowerClipNum(int itemId, int num);
    void SetPowerClipAdd(int itemId, int addNum);

    const std::vector<PowerClipInfo>& GetAllPowerClip() const { return list_powerClip; }
    std::vector<PowerClipInfo> GetAllPowerClipByGroup(CharGroupType gType) const;
    PowerClipInfo GetPowerClipInfo(int itemId) const;  // All zero for an unknown id.

    void LoadLocal();
    void SaveLocal() const;

    COMPONENT(PD_PowerClip, SubHolder)

protected:
    void OnInit() override;

private:
    std::vector<PowerClipInfo> list_powerClip;
};

}  // namespace PlayerData
