#pragma once

#include <vector>

#include "data/records/BoxClipInfo.h"
#include "playerdata/SubHolder.h"

namespace PlayerData {

// The boxes for watching an ad or sharing, their cool-down, and when the result screen offers an ad.
class PD_ADBox : public SubHolder {
public:
    static constexpr const char* BOXTIME = "BOXTIME";
    static constexpr const char* ADNUM = "ADNUM";
    static constexpr const char* GEANUM = "GEANUM";

    static constexpr int adNumMax = 5;
    static constexpr int boxTimeDelay = 1800;  // The seconds without an ad box after which the count starts again.

    struct AdTimeInfo {
        bool canLook = true;
        // How long until another may be watched.
        int min = 0;
        int sec = 0;
    };

    AdTimeInfo GetAdTimeState() const;
    void AdNumAdd();
    // The caller grants the rewards. There are none when the backend refuses or is silent.
    void Net_GetSkinBox(int boxId, Callback<std::vector<BoxClipInfo>> done);

    // Rolls for the offer. Its chance grows with every miss, and falls back once the ad has been shown.
    bool CheakGameEndAd();
    void UpdateGameEndAdState();
    bool CheakThreeAd() const;
    bool CheakShareBox() const;

    COMPONENT(PD_ADBox, SubHolder)

protected:
    void OnInit() override;
    void OnStep() override;

private:
    void SetAdNum(int count);
    void SetGameEndAdChance(float percent);

    float boxTimeLast = 0;  // What is left of the cool-down.
    int adNum = 0;
    float geaNum = 0;  // In percent.
};

}  // namespace PlayerData
