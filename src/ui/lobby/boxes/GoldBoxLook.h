#pragma once

#include <string>
#include <vector>

#include "data/records/BoxClipInfo.h"
#include "data/records/GoldBoxInfo.h"
#include "data/tables/DataUI.h"
#include "engine/core/DateTime.h"

// What the chest screens share.
namespace GoldBoxLook {

const DataUI::GoldBoxInfo& Of(int boxType);
// The two chests of the guides open for nothing, so no button of theirs names a price.
bool IsGuideChest(const ::GoldBoxInfo& chest);
// The diamonds that opening the chest now takes: none for a guide's chest.
int TokenPrice(const ::GoldBoxInfo& chest);
// Whether the chest is offered to open now for diamonds: a guide's chest always, since it asks none; any other only
// where the player can have diamonds, from a store that sells them or a balance already held. A desktop game offline
// has neither, and offers no price that can never be paid.
bool OffersOpenNow(const ::GoldBoxInfo& chest);
// The hours, minutes and seconds of the time left, two digits at least, as "{0}:{1}:{2}" or a format of its own.
std::string Countdown(std::string_view format, TimeSpan left);
std::string Countdown(TimeSpan left);
// Books the costs of an opening on the balances: coin, ruby, ad coin, cash.
void ApplyOutlays(const std::vector<BoxClipInfo>& outlays);
// Tells the player why a chest did not open, by the answer that the opening had: no answer, or a refusal.
void SayNotOpened(const std::string& result);

}  // namespace GoldBoxLook
