/*
 * Limits how many ad boxes can be watched in a row, obtains a box's contents and rolls for the ad
 * after a game. The count and the moment of the latest box are kept in Prefs; OnInit turns that
 * moment into a remaining time, and OnStep runs it down and then clears the count. Without a
 * client a box is rolled locally, otherwise the backend is asked.
 */
#include "playerdata/boxes/PD_ADBox.h"

#include "backend/DBClient.h"
#include "data/config/InGameConfig.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/StoredText.h"
#include "playerdata/boxes/BoxUse.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/system/PD_System.h"
#include "services/ZarnZuvManager.h"
#include "services/share/ShareService.h"

namespace PlayerData {

namespace {

constexpr int CoinBox = 6;  // The backend lists its price before its rewards.
constexpr float GameEndAdRise = 8.5f;
constexpr int Certain = 100;

}  // namespace

DEFINE_COMPONENT(PD_ADBox)

void PD_ADBox::OnInit() {
    const DateTime lastBox = StoredText::Moment(Prefs::GetString(BOXTIME)).value_or(DateTime{1990, 1, 1});
    // A clock that was set back must not make the cool-down longer.
    const double passed = std::max(std::trunc((DateTime::Now() - lastBox).TotalSeconds()), 0.0);
    // With 600 seconds passed, 1200 remain. After more than 1800 the result is negative, and the
    // first step clears the count.
    boxTimeLast = static_cast<float>(boxTimeDelay - passed);
    adNum = std::clamp(Prefs::GetInt(ADNUM), 0, adNumMax);
    geaNum = pManager->System()->GetGameEndAd();
}

void PD_ADBox::OnStep() {
    Base::OnStep();
    if (boxTimeLast > 0) {
        boxTimeLast -= Time::DeltaTime;
    } else if (adNum != 0) {
        SetAdNum(0);
    }
}

PD_ADBox::AdTimeInfo PD_ADBox::GetAdTimeState() const {
    // Another box is refused only while all 5 are used and time remains. 125.7 seconds left read
    // as 2 minutes and 5 seconds.
    if (boxTimeLast <= 0 || adNum < adNumMax) return {};
    const int seconds = static_cast<int>(boxTimeLast);
    return {false, seconds / 60, seconds % 60};
}

// Each box restarts the full 1800 seconds, so the wait runs from the latest one, not the first.
void PD_ADBox::AdNumAdd() {
    Prefs::SetString(BOXTIME, ToText(DateTime::Now().Ticks()));
    boxTimeLast = boxTimeDelay;
    SetAdNum(std::min(adNum + 1, adNumMax));
}

void PD_ADBox::SetAdNum(int count) {
    adNum = count;
    Prefs::SetInt(ADNUM, count);
}

void PD_ADBox::Net_GetSkinBox(int boxId, Callback<std::vector<BoxClipInfo>> done) {
    if (!client) {
        std::vector<BoxClipInfo> rewards = pManager->GetBoxManager().Box_All_Haiwai(boxId);
        for (BoxClipInfo& reward : rewards) {
            const bool isOwned =
                reward.type == BoxClipInfo::Skin && pManager->Skin()->CheakIsHaveSkin(reward.id, reward.num);
            if (isOwned) reward = BoxUse::ClipToItem(reward);
        }
        return done(std::move(rewards));
    }
    const auto take = [this, boxId, done](DBClient::OptionalList<BoxClipInfo> entries, const std::string& result) {
        if (result != DBClient::Ok || !entries) return done({});
        // The first entry is the price: it is charged here and removed, or the caller would grant
        // it as a reward. Widening to 64 bits keeps the negation from overflowing.
        if (boxId == CoinBox && !entries->empty()) {
            pManager->SetCoinAdd(Limited(-int64_t{entries->front().num}, INT32_MIN), true);
            entries->erase(entries->begin());
        }
        LastData::Instance()->OnOpenOneBox();
        done(std::move(*entries));
    };
    Ask<DBClient::OptionalList<BoxClipInfo>, std::string>(
        [lottery = static_cast<uint8_t>(boxId)](DBClient& db, auto reply) { db.Lot(lottery, reply); }, take);
}

// A miss lifts the chance, say from 8.5 to 17. A hit leaves it as it is, so it stays high until
// UpdateGameEndAdState is called. From 100 on, no roll can miss.
bool PD_ADBox::CheakGameEndAd() {
    if (geaNum >= static_cast<float>(Random::Range(0, Certain))) return true;
    SetGameEndAdChance(geaNum + GameEndAdRise);
    return false;
}

void PD_ADBox::UpdateGameEndAdState() {
    SetGameEndAdChance(GameEndAdRise);
}

void PD_ADBox::SetGameEndAdChance(float percent) {
    geaNum = percent;
    Prefs::SetFloat(GEANUM, percent);
}

bool PD_ADBox::CheakThreeAd() const {
    return ZarnZuvManager::Instance().CanPresentThreeBoxAD(pManager->System()->GetThreeAd());
}

bool PD_ADBox::CheakShareBox() const {
    // This may be null, so it is tested before the call below.
    auto* sharing = ZarnService::Social::ShareServiceMgr::Instance().Service();
    return InGameConfig::Config().OpenShare && sharing &&
           sharing->CanPresentShareBox(pManager->System()->GetShareBox());
}

}  // namespace PlayerData
