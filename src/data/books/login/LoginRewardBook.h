#pragma once

#include "data/goods/GoodsInfo.h"
#include "engine/core/Containers.h"

namespace UserLoginReward {

// The settings and rewards of both login calendars. Unlike the other books it changes: the backend sends new editions,
// and the player data keeps the latest in a file. Days count from 0.
class LoginRewardBook {
public:
    static constexpr const char* CFG_FFD = "FFDcfg";
    static constexpr const char* CFG_TIMELR = "TLRcfg";

    struct LoginRewardCfg {
        std::string Seriliza() const;
        void Deserializa(std::string_view line);

        int32_t version = 0;
        uint8_t enable = 0;
        bool isObslate = false;  // The last line read brought another version.
    };

    struct TimeLRConfig : LoginRewardCfg {
        std::string Seriliza() const;
        void Deserializa(std::string_view line);
        // Enabled, and now lies within the window.
        bool IsRunning() const;

        DateTime dt1 = DateTime::Now();
        DateTime dt2 = DateTime::Now();
        uint8_t nLoginDay = 0;
        std::string name;
    };

    // Empty, with both calendars off, until something is loaded into it.
    static LoginRewardBook& Instance();

    // Whatever loads throws ContentError (XML) or FormatError (text) on malformed input, and then changes nothing.
    void LoadXml(const XmlNode& book);
    // From the data folder. A missing file changes nothing.
    void LoadXmlFile(const std::string& fileName);
    std::string Convert2XML() const;

    // The backend's text: the settings line, then, if the calendar is enabled, a line of rewards.
    void SetFFDRewardByString(std::string_view text);
    void SetTimeRewardByString(std::string_view text);
    // The backend's side of that exchange: the answer to a request such as "FFDcfg,3".
    std::string CheckConfig(std::string_view request) const;

    LoginRewardCfg ffdRConfig;
    TimeLRConfig timeLrConfig;
    OrderedMap<int, GoodsBook::GoodsList> FFDRewardDic;
    OrderedMap<int, GoodsBook::GoodsPtr> TimeRewardDic;
};

}  // namespace UserLoginReward
