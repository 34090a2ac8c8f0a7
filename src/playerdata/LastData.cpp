#include "playerdata/LastData.h"

#include "backend/DBClient.h"
#include "data/GManager.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/Manager.h"
#include "playerdata/MatchLink.h"
#include "playerdata/StoredText.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/social/PD_FriendInfo.h"
#include "playerdata/social/PD_FriendReq.h"
#include "playerdata/social/PD_Mail.h"

namespace PlayerData {

namespace {

constexpr int AppleLogin = static_cast<int>(LoginType::Apple);
constexpr int LastBeginnerLevel = 3;
constexpr int BeginnerCoins = 80;

void DestroyHostOf(Ref<Component> component) {
    if (component) Destroy(component->object);
}

}  // namespace

DEFINE_COMPONENT(LastData)

Ref<LastData> LastData::Instance() {
    return Scene::FindOrCreate<LastData>("PD_LastData");
}

void LastData::OnCreate() {
    for (const std::optional<int> type : StoredText::Numbers(Prefs::GetString(LOGINTYPE), '|')) {
        if (!type || IndexOf(list_loginType, *type) >= 0) continue;
        if (*type != AppleLogin || GetIOS13()) list_loginType.push_back(*type);
    }
    const int last = Prefs::GetInt(WXLOGIN, -1);
    loginTypeLast = last >= 0 && last < static_cast<int>(LoginType::Count) ? last : -1;
    haveGuest = Prefs::GetInt(GUEST) != 0;
}

bool LastData::HaveAppleLogin() const {
    return IndexOf(list_loginType, AppleLogin) >= 0;
}

void LastData::AddListLoginType(int type) {
    if (type <= 0 || IndexOf(list_loginType, type) >= 0) return;
    list_loginType.push_back(type);
    Prefs::SetString(LOGINTYPE, Join(list_loginType, "|"));
}

void LastData::SetLoginTypeLast(int type) {
    loginTypeLast = type;
    Prefs::SetInt(WXLOGIN, type);
}

void LastData::SetHaveGuestLogin(bool have) {
    haveGuest = have;
    Prefs::SetInt(GUEST, have);
}

void LastData::SetRoomInfo(const std::string& ip, int32_t roomId, uint32_t t) {
    net_grInfo = {net_grInfo.have, ip, roomId, t};
}

int LastData::CoinsPaid(int earned, int playerLevel) {
    return playerLevel <= LastBeginnerLevel ? BeginnerCoins : earned;
}

void LastData::Net_UpGameReward(Callback<bool> done) {
    if (gameReward.coin <= 0) return gameReward.adCoin > 0 ? BookAdCoins(done) : done(true);

    levelUp = {};
    // The backend's answer carries no request number, so a booking whose answer a lost link swallowed may have been
    // booked all the same. Each send therefore keeps what the booking changes as it stood before: the level record,
    // read afresh, and the coins and the ranked games counted on the player's side as this game holds them. Only a
    // send that follows an unanswered one reads the coins and the games back from the backend to compare.
    const Ref<Manager> manager = Manager::Instance();
    const bool isOnline = manager->GetDBClient() != nullptr;
    const bool isRanked = GameData::GManager::Instance().roomType == GameRoomType::vs;
    const auto settle = [this, manager, done, isOnline, isRanked](const SummonerLevel::UserData& now, bool isOk) {
        rewardString = "Net_GetUserData" + ToText(isOk);
        if (!isOk) return done(false);
        // Offline nothing is lost on the way.
        if (!isOnline) return SettleMatch(now.level, done);
        if (!unansweredBooking) {
            // The result screen has added the ad coins to the balance held here, and the backend has yet to book them.
            const int32_t coins = Limited(int64_t{manager->GetCoin()} - gameReward.adCoin, INT32_MIN);
            const std::optional<int32_t> games =
                isRanked ? PD_UserSeasonData::Instance()->LoadedGameCount() : std::nullopt;
            unansweredBooking = UnansweredBooking{now, coins, games, CoinsToBook(now.level)};
            return SettleMatch(now.level, done);
        }
        const auto compare = [this, done, now](const std::optional<Manager::BookedState>& state) {
            rewardString = "Net_ReadBookedState" + ToText(state.has_value());
            if (!state) return done(false);
            if (const std::optional<UnansweredBooking> before = std::exchange(unansweredBooking, std::nullopt)) {
                if (WasBooked(*before, now, state->coins, state->rankedGames)) {
                    return TakeLostBooking(before->level.level, done);
                }
            }
            unansweredBooking = UnansweredBooking{now, state->coins, state->rankedGames, CoinsToBook(now.level)};
            SettleMatch(now.level, done);
        };
        // Without a count of games to compare with, the games are not read.
        manager->Net_ReadBookedState(unansweredBooking->rankedGames.has_value(), {this, compare});
    };
    manager->Net_GetUserData({this, settle}, isOnline);
}

int LastData::CoinsToBook(int lastLevel) const {
    return std::min(gameReward.adCoin + CoinsPaid(gameReward.coin, lastLevel), int{INT16_MAX});
}

// A ranked match counts a game on the player's side, which nothing else does while the booking waits. Any booking
// brings its coins, and experience too below the top level, where the backend books none.
bool LastData::WasBooked(const UnansweredBooking& before, const SummonerLevel::UserData& level, int32_t coins,
                         std::optional<int32_t> rankedGames) {
    if (before.rankedGames && rankedGames) return *rankedGames > *before.rankedGames;
    const bool hasCoins = int64_t{coins} - before.coins >= before.coinsSent;
    const bool isTopLevel = before.level.level >= SummonerLevel::maxLevel() - 1;
    const bool hasExp = level.level != before.level.level || level.exp != before.level.exp;
    return hasCoins && (hasExp || isTopLevel);
}

void LastData::SettleMatch(int lastLevel, Callback<bool> done) {
    const int coins = CoinsToBook(lastLevel);
    const bool isRanked = GameData::GManager::Instance().roomType == GameRoomType::vs;
    const auto finish = [this, lastLevel, isRanked, done](bool isOk) {
        rewardString = "Net_AddPlayerExp" + ToText(isOk);
        if (!isOk) return done(false);
        unansweredBooking.reset();
        FinishSettlement(lastLevel, isRanked, done);
    };
    Manager::Instance()->Net_LocalGameUp(gameReward.isWin, static_cast<int16_t>(coins), gameReward.mvpPoint, isRanked,
                                         {this, finish});
}

// The first send was booked: the balance and the level are shown as the backend holds them, and nothing goes again.
void LastData::TakeLostBooking(int lastLevel, Callback<bool> done) {
    rewardString = "Net_AddPlayerExp booked by the lost send";
    const bool isRanked = GameData::GManager::Instance().roomType == GameRoomType::vs;
    Manager::Instance()->Net_GetPlayerData({});
    FinishSettlement(lastLevel, isRanked, done);
}

void LastData::FinishSettlement(int lastLevel, bool isRanked, Callback<bool> done) {
    const Ref<Manager> manager = Manager::Instance();
    if (isRanked) PD_UserSeasonData::Instance()->Reset(manager->GetDBClient());
    gameReward = {};
    if (GameData::GManager::Instance().isGuideGame) GuideHelper::Instance()->SetGuideState(GuideMode::LmMatch);

    const auto compare = [this, lastLevel, done](const SummonerLevel::UserData& after, bool isOk) {
        if (isOk) levelUp = {lastLevel < after.level, after.level};
        done(isOk);
    };
    manager->Net_GetUserData({this, compare}, true);
}

void LastData::Net_GetSettlement(Callback<> done) {
    if (!std::exchange(net_grInfo.have, false)) return done();
    // Only a level known before the settlement tells whether it brought one; the lobby waits for nothing else.
    const Ref<PD_UserSumLevel> levels = PD_UserSumLevel::Instance();
    const std::optional<int> lastLevel = levels->IsLoaded() ? std::optional{levels->PlayerData().level} : std::nullopt;
    const Ref<Manager> manager = Manager::Instance();
    const auto take = [this, manager, done, lastLevel](const auto&, const std::string& answer) {
        if (answer != Result::Ok || !lastLevel) return done();
        const auto compare = [this, lastLevel, done](const SummonerLevel::UserData& after, bool isOk) {
            if (isOk && *lastLevel < after.level) levelUp = {true, after.level};
            done();
        };
        manager->Net_GetUserData({this, compare}, true);
    };
    manager->Mail()->Net_GetGameRecordInfo(net_grInfo.ip, net_grInfo.roomId, net_grInfo.t, {this, take});
}

// Nothing in the backend's answers or records counts these bookings, and the server's settlement of the same match adds
// to the same balance, at a time of its own. So the balance is read just before each send, and a send that follows an
// unanswered one reads it back first: where it grew by the ad coins or more, the lost send is taken as booked. A
// settlement booked meanwhile may make a lost send look booked; the player then misses the ad coins, but never gets
// them twice.
void LastData::BookAdCoins(Callback<bool> done) {
    // Offline the local balance is the only one, and it has them already.
    const Ref<Manager> manager = Manager::Instance();
    if (!manager->GetDBClient()) return BookedAdCoins(done);
    const auto compare = [this, manager, done](const std::optional<Manager::BookedState>& state) {
        rewardString = "Net_ReadBookedState" + ToText(state.has_value());
        if (!state) return done(false);
        if (adCoinsBefore && int64_t{state->coins} - *adCoinsBefore >= gameReward.adCoin) {
            rewardString = "AdCoin Add booked by the lost send";
            manager->Net_GetPlayerData({});
            return BookedAdCoins(done);
        }
        adCoinsBefore = state->coins;
        const auto finish = [this, done](bool isOk) {
            rewardString = "AdCoin Add: " + ToText(isOk);
            isOk ? BookedAdCoins(done) : done(false);
        };
        manager->Net_SetCoinAdd(gameReward.adCoin, {this, finish});
    };
    manager->Net_ReadBookedState(false, {this, compare});
}

void LastData::BookedAdCoins(Callback<bool> done) {
    adCoinsBefore.reset();
    gameReward = {};
    done(true);
}

void LastData::ForgetLastMatch() {
    gameReward = {};
    unansweredBooking.reset();
    adCoinsBefore.reset();
    net_grInfo.have = false;
}

void LastData::ResetGameInfo() {
    const Ref<DBClient> backend = Scene::Find<DBClient>();
    if (!backend) return;

    DestroyHostOf(MatchLink::Installed());
    DestroyHostOf(Scene::FindCached<Manager>());
    DestroyHostOf(Scene::FindCached<PD_UserDailyBox>());
    backend->DisconnectFromServer();
    DestroyHostOf(backend);
    DestroyHostOf(Scene::FindCached<PD_UserGoldBox>());
    if (const auto requests = Scene::FindCached<PD_FriendReq>()) requests->Stop();
    if (const auto friends = Scene::FindCached<PD_FriendInfo>()) friends->Stop();
}

}  // namespace PlayerData
