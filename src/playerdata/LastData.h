#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/LoginType.h"
#include "data/books/SummonerLevel.h"
#include "data/books/quests/QuestEnum.h"
#include "data/records/BoxClipInfo.h"
#include "engine/scene/Component.h"

namespace PlayerData {

// What this run of the app knows and keeps through scene changes and logouts.
class LastData : public Component {
public:
    static constexpr const char* LOGINTYPE = "LOGINTYPE";
    static constexpr const char* WXLOGIN = "WXLOGIN";
    static constexpr const char* GUEST = "GUEST";

    enum class LoginState { no, zuvOk, ok };
    enum class GameBoxType { win, lose, no };

    struct LoginInfo {
        LoginState state = LoginState::no;
        LoginType type = LoginType::Device;
        std::string account;
        std::string session;  // Never log or show it.
    };

    struct GameRewardInfo {
        uint8_t group = 0;
        uint8_t isWin = 0;  // The result code of the match.
        int16_t coin = 0;
        int16_t adCoin = 0;  // The result screen has already added these to the local balance.
        int16_t mvpPoint = 0;
        int32_t score = 0;
    };

    // The room of an online match.
    struct NetGRInfo {
        bool have = false;  // Its settlement is still to be fetched.
        std::string ip;
        int32_t roomId = 0;
        uint32_t t = 0;
    };

    struct LevelUpInfo {
        bool isUp = false;
        int32_t levelNow = 0;
    };

    static Ref<LastData> Instance();
    // What a match without a server pays. At the first levels that is the same, however it went.
    static int CoinsPaid(int earned, int playerLevel);

    // The ways of signing in that have been used on this device, as LoginType numbers.
    const std::vector<int>& GetListLoginType() const { return list_loginType; }
    bool HaveAppleLogin() const;
    bool GetIOS13() const { return false; }
    void AddListLoginType(int type);
    void SetLoginTypeLast(int type);
    void SetHaveGuestLogin(bool have);

    void SetRoomInfo(const std::string& ip, int32_t roomId, uint32_t t);
    // Books `gameReward` and fills `levelUp`. A reward that could not be booked stays for the next try.
    void Net_UpGameReward(Callback<bool> done);
    // Asks once for the settlement of the last match that the server settled, if there is one, and fills `levelUp`
    // when the experience that the server booked brought a level.
    void Net_GetSettlement(Callback<> done);
    // Logs out: destroys the two clients and the holders that hang on them. Does nothing offline.
    void ResetGameInfo();
    // The last match, booked or not, is the last account's: another account that signs in books none of it.
    void ForgetLastMatch();

    int loginTypeLast = -1;
    bool haveLoginOut = false;  // The next sign-in shows the list of ways.
    bool haveGuest = false;
    LoginInfo zuvLogin;
    bool isFrist = true;  // Until the first scene has run once.

    // The last match.
    GameRewardInfo gameReward;
    std::array<int, 2> gameScore{};  // The side and its score.
    std::string rewardString;        // How far the booking got.
    GameBoxType gameRewardBox = GameBoxType::no;
    NetGRInfo net_grInfo;
    LevelUpInfo levelUp;
    bool levelIsHong = false;  // The player idled, and earns no MVP points.

    // Goods of purchases completed while the lobby loaded, to be shown once.
    bool haveIAPItem = false;
    std::vector<BoxClipInfo> list_iapItem;

    // What the quests count.
    Event<> OnOpenOneBox;
    Event<int> Week_OnCoinUse;
    Event<int> Week_OnRubyUse;
    Event<std::vector<DailiQuest::WeekAddInfo>> Week_OnGameEnd;

    COMPONENT(LastData, Component)

protected:
    void OnCreate() override;

private:
    // What the booking changes, as it stood before a send that has not been answered yet.
    struct UnansweredBooking {
        SummonerLevel::UserData level;
        int32_t coins = 0;
        std::optional<int32_t> rankedGames;
        int coinsSent = 0;
    };

    int CoinsToBook(int lastLevel) const;
    static bool WasBooked(const UnansweredBooking& before, const SummonerLevel::UserData& level, int32_t coins,
                          std::optional<int32_t> rankedGames);
    void SettleMatch(int lastLevel, Callback<bool> done);
    void TakeLostBooking(int lastLevel, Callback<bool> done);
    void FinishSettlement(int lastLevel, bool isRanked, Callback<bool> done);
    void BookAdCoins(Callback<bool> done);
    void BookedAdCoins(Callback<bool> done);

    std::vector<int> list_loginType;
    std::optional<UnansweredBooking> unansweredBooking;
    // The backend's balance as it stood before a send of the ad coins alone that has not been answered yet.
    std::optional<int32_t> adCoinsBefore;
};

using GameBoxType = LastData::GameBoxType;

}  // namespace PlayerData
