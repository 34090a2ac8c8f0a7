/*
 * Changes the player's balances and hands out rewards, through the backend or on the local record.
 * Without a client, the two methods that book coins apply them to pData directly, and the one that
 * reads the booked state answers with nothing. The plain setters work on pData alone: they limit
 * the new total, store the record, announce the balance and, for coins and rubies, report spending
 * to the weekly quests. LocalDataAdd spreads a list of rewards over these setters and the
 * inventory holders.
 */
#include "playerdata/Manager.h"

#include "backend/DBClient.h"
#include "data/books/SummonerLevel.h"
#include "data/goods/GoodsHelper.h"
#include "playerdata/LastData.h"
#include "playerdata/StoredText.h"
#include "playerdata/boxes/BoxUse.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_Item.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/progress/PD_UserSumLevel.h"

namespace PlayerData {

namespace {

// The result code is 1 for a full win and 0 for a full loss. The hunter wins the matches in between.
bool HasWon(uint8_t resultCode, uint8_t group) {
    // Code 1 counts as won for either side. Code 2 depends on the side: it is a win for the lm
    // group and a loss for any other.
    constexpr uint8_t FullWin = 1, PartlyCaught = 2;
    return resultCode == FullWin || (resultCode == PartlyCaught && group == static_cast<int>(CharGroupType::lm));
}

constexpr uint8_t OnlyReadStanding = 2;  // The side of the ranked record that reads it and chooses none.

// Only a decrease counts, and the hook gets it as a positive amount: a delta of -50 reports 50, a
// gain nothing. The delta is 64 bits wide so that negating the lowest int cannot overflow.
void ReportSpending(const Event<int>& questHook, int64_t delta) {
    if (delta < 0) questHook(Limited(-delta));
}

}  // namespace

void Manager::Net_SetCoinAdd(int delta, Callback<bool> done) {
    // Takes a finished total, not a difference, so the same steps serve the backend's answer and
    // the sum formed offline. No spending is reported on this path.
    const auto take = [this, done](int32_t total) {
        pData.Coin = total;
        SaveLocalPlayerData();
        OnCoinChance(total, false);
        done(true);
    };
    if (!client) return take(Limited(int64_t{pData.Coin} + delta, INT32_MIN));
    // The backend answers with the new balance, or with -1 for a failure, which leaves pData as it
    // was.
    Request(
        &DBClient::AddCoin, [take, done](int32_t total) { total == -1 ? done(false) : take(total); }, delta);
}

void Manager::Net_LocalGameUp(uint8_t winOrLose, int16_t coin, int16_t mvpPoint, uint8_t rankingType,
                              Callback<bool> done) {
    if (client) {
        // The backend books the coins itself and answers with the ranked record only, so the record is fetched
        // again for the balance that the coin bar shows.
        // Its answer may also come after the time-out, which the caller has heard: by then the caller may be reading
        // the record back to tell whether this send was booked, or booking again, so it hears nothing more.
        const auto isHeard = std::make_shared<bool>(false);
        // The flag is shared by pointer because the callback may be copied: every copy has to see
        // that the caller was already answered.
        const auto answer = [this, done, isHeard](const std::optional<PlayerBattleLvInfo>& standing) {
            // Comes before the check for a late answer on purpose: a booking confirmed late has
            // still changed the balance, and the coin bar has to follow.
            if (standing) Net_GetPlayerData({});
            if (std::exchange(*isHeard, true)) {
                return Log::Info("A booking's answer came after its time-out: {}", standing ? "booked" : "failed");
            }
            done(standing.has_value());
        };
        return Request(&DBClient::LocalBattleSettle, answer, winOrLose, coin, mvpPoint, rankingType);
    }
    const LastData::GameRewardInfo reward = LastData::Instance()->gameReward;
    // The coin argument includes the ad coins, which the local balance already holds. With 80
    // earned and 40 from the ad, 120 arrives here and only 80 is added.
    SetCoinAdd(std::max(coin - reward.adCoin, 0), true);
    PD_UserSumLevel::Instance()->AddExp(SummonerLevel::MatchExp(HasWon(winOrLose, reward.group)), {});
    done(true);
}

void Manager::Net_ReadBookedState(bool isRanked, Callback<std::optional<BookedState>> done) {
    if (!client) return answers.Answer(done, std::optional<BookedState>{});
    // The values go to the caller only and pData stays as it is, so they can be compared with what
    // is held here. If either read fails the whole answer is empty, never a balance with its game
    // count silently left out.
    const auto takeRecord = [this, isRanked, done](const std::optional<Net_PlayerData>& record) {
        if (!record) return done(std::nullopt);
        if (!isRanked) return done(BookedState{record->Coin, std::nullopt});
        const auto takeStanding = [done, coins = record->Coin](const std::optional<PlayerBattleLvInfo>& standing) {
            if (!standing) return done(std::nullopt);
            done(BookedState{coins, standing->Game_Count});
        };
        Ask<std::optional<PlayerBattleLvInfo>>(
            [](DBClient& db, auto reply) { db.GetBattleLv(OnlyReadStanding, reply); }, takeStanding);
    };
    Ask<std::optional<Net_PlayerData>>(
        [account = GetDeviceId()](DBClient& db, auto reply) { db.GetPlayerData(account, reply); }, takeRecord);
}

// The currency must be a field of pData, since that is the record stored right after. Callers
// announce the change afterwards, so listeners find the new total already saved.
void Manager::SetTotal(int32_t& currency, int64_t total) {
    currency = Limited(total);
    SaveLocalPlayerData();
}

void Manager::SetCoinAdd(int delta, bool showOnce) {
    SetTotal(pData.Coin, int64_t{pData.Coin} + delta);
    OnCoinChance(pData.Coin, showOnce);
    ReportSpending(LastData::Instance()->Week_OnCoinUse, delta);
}

void Manager::SetCoin(int value, bool showOnce) {
    // Worked out before SetTotal overwrites the old balance. Going from 300 to 250 gives -50,
    // which is reported as 50 spent.
    const int64_t delta = int64_t{value} - pData.Coin;
    SetTotal(pData.Coin, value);
    OnCoinChance(pData.Coin, showOnce);
    ReportSpending(LastData::Instance()->Week_OnCoinUse, delta);
}

void Manager::SetGoldAdd(int delta, bool showOnce) {
    SetTotal(pData.Ruby, int64_t{pData.Ruby} + delta);
    OnGoldChance(pData.Ruby, showOnce);
    ReportSpending(LastData::Instance()->Week_OnRubyUse, delta);
}

void Manager::SetAdCoinAdd(int delta, bool show) {
    SetTotal(pData.AdCoin, int64_t{pData.AdCoin} + delta);
    OnAdCoinChance(pData.AdCoin, show);
}

void Manager::SetRMBAdd(int delta) {
    // Limited before the call, because SetRMB takes an int and the 64-bit sum might not fit.
    SetRMB(Limited(int64_t{pData.Cash} + delta));
}

void Manager::SetRMB(int value) {
    SetTotal(pData.Cash, value);
    OnRMBChance(pData.Cash);
}

void Manager::LocalDataAdd(const std::vector<BoxClipInfo>& rewards) {
    for (const BoxClipInfo& reward : rewards) {
        switch (reward.type) {
            case BoxClipInfo::Currency: GrantCurrency(reward.id, reward.num); break;
            case BoxClipInfo::Character:
                // The id is an index into AllCharTypes here, and one outside the table grants
                // nothing.
                if (HasIndex(AllCharTypes, reward.id)) charLevel->SetCharLevelUp(AllCharTypes[reward.id], 0);
                break;
            case BoxClipInfo::Skin: GrantSkin(reward); break;
            case BoxClipInfo::PowerClip: powerClip->SetPowerClipAdd(reward.id, reward.num); break;
            case BoxClipInfo::CharacterPiece: charLevel->SetCharClipByItemIdAdd(reward.id, reward.num); break;
            case BoxClipInfo::SkinPiece: item->SetSkinClipAdd(reward.id, reward.num); break;
            default: break;
        }
    }
}

void Manager::GrantCurrency(int currencyId, int num) {
    switch (currencyId) {
        case BoxClipInfo::Coin: return SetCoinAdd(num, true);
        case BoxClipInfo::Ruby: return SetGoldAdd(num, true);
        case BoxClipInfo::AdCoin: return SetAdCoinAdd(num, true);
        case BoxClipInfo::Cash: return SetRMBAdd(num);
        default: return;
    }
}

void Manager::GrantSkin(const BoxClipInfo& reward) {
    // For a skin, id is the skin type and num picks the skin within it, so num is no quantity.
    // Ownership is asked first: a duplicate turns into pieces, a known new skin is added and
    // marked as new, and an unknown one is dropped.
    if (skin->CheakIsHaveSkin(reward.id, reward.num)) {
        const BoxClipInfo piece = BoxUse::ClipToItem(reward);
        item->SetSkinClipAdd(piece.id, piece.num);
    } else if (PD_Skin::IsKnownSkin(reward.id, reward.num)) {
        skin->SetSkinAdd(reward.id, reward.num, true);
        skin->SkinNewAdd(static_cast<SkinType>(reward.id), reward.num);
    }
}

std::string Manager::BuyBudgetLocal(const GoodsBook::BudgetInfo& budget) const {
    // Only compares and takes nothing from the balance. Having exactly the price is enough: 100
    // coins cover a price of 100. A price labelled neither coin nor ruby is not checked against a
    // balance and yields RET_OK.
    const GoodsBook::GoodsInfo& price = *budget.outlays;
    const bool isShort =
        (price.label == "coin" && pData.Coin < price.value) || (price.label == "ruby" && pData.Ruby < price.value);
    return isShort ? "not enough" : GoodsHelper::RET_OK;
}

bool Manager::GetBudgetState(int budgetId) const {
    // The id has to belong to an existing budget, since the result of the lookup is dereferenced
    // here.
    return BuyBudgetLocal(*GoodsHelper::Instance()->GetBudgetInfo(budgetId)) == GoodsHelper::RET_OK;
}

}  // namespace PlayerData
