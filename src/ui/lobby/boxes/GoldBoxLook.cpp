/*
 * Answers what the chest screens ask about a chest and books what its opening cost. Price and
 * offer both test IsGuideChest first, so a guide's chest comes out free and openable whatever the
 * player holds. Nothing is kept here between calls: balances are read from and written to the
 * player data manager.
 */
#include "ui/lobby/boxes/GoldBoxLook.h"

#include <fmt/format.h>

#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "playerdata/Manager.h"
#include "playerdata/Result.h"
#include "playerdata/inventory/PD_IAP.h"
#include "ui/framework/dialogs/Panel_Delay.h"

namespace {

constexpr uint8_t FirstGuideKind = 5, SecondGuideKind = 6;

std::string TwoDigits(int value) {
    return fmt::format("{:02}", value);
}

}  // namespace

const DataUI::GoldBoxInfo& GoldBoxLook::Of(int boxType) {
    return DataUI::Instance().GetBoxInfoWithBoxType(boxType);
}

bool GoldBoxLook::IsGuideChest(const ::GoldBoxInfo& chest) {
    return chest.boxType == FirstGuideKind || chest.boxType == SecondGuideKind;
}

int GoldBoxLook::TokenPrice(const ::GoldBoxInfo& chest) {
    return IsGuideChest(chest) ? 0 : chest.CastCashToken();
}

bool GoldBoxLook::OffersOpenNow(const ::GoldBoxInfo& chest) {
    if (IsGuideChest(chest)) return true;
    const auto player = PlayerData::Manager::Instance();
    return player->GetRMB() > 0 || player->IAP()->IapIsOpen();
}

std::string GoldBoxLook::Countdown(std::string_view format, TimeSpan left) {
    // The hours cover the whole span and are not cut at a day: one day, two hours, five minutes
    // and nine seconds left gives "26:05:09".
    const int hours = static_cast<int>(left.TotalHours());
    return Format(format, TwoDigits(hours), TwoDigits(left.Minutes()), TwoDigits(left.Seconds()));
}

std::string GoldBoxLook::Countdown(TimeSpan left) {
    return Countdown("{0}:{1}:{2}", left);
}

void GoldBoxLook::ApplyOutlays(const std::vector<BoxClipInfo>& outlays) {
    const auto player = PlayerData::Manager::Instance();
    // Amounts are added with the sign they carry, and an id outside these four balances changes
    // nothing.
    for (const BoxClipInfo& entry : outlays) {
        switch (entry.id) {
            case BoxClipInfo::Coin: player->SetCoinAdd(entry.num, true); break;
            case BoxClipInfo::Ruby: player->SetGoldAdd(entry.num, true); break;
            case BoxClipInfo::AdCoin: player->SetAdCoinAdd(entry.num, true); break;
            case BoxClipInfo::Cash: player->SetRMBAdd(entry.num); break;
            default: break;
        }
    }
}

void GoldBoxLook::SayNotOpened(const std::string& result) {
    // The chest stays in its slot, and the player may try again.
    const bool unanswered = result == PlayerData::Result::Timeout;
    // Whatever is not a timeout gets the refusal text, so call this only after an opening has
    // failed.
    Panel_Delay::Instance()->ShowDelayResult(
        Tr(unanswered ? Txt::string_goldbox_open_timeout : Txt::string_goldbox_open_failed));
}
