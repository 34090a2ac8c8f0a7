/*
 * Draws a dated event's days as cells and claims their rewards. The group fills one cell per day,
 * and each cell derives its state from its own copy of the record. A successful claim replaces
 * that copy and redraws the cell, without refilling the group.
 */
#include "ui/lobby/social/bulletin/TLRLoginReward.h"

#include <cmath>
#include <numbers>

#include "data/text/TextKeys.h"
#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/Result.h"
#include "playerdata/progress/PD_LoginReward.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/FFDLoginReward.h"

DEFINE_COMPONENT(TLRItemUI)
DEFINE_COMPONENT(TLRItemGroup)

using PlayerData::PD_LoginReward;

namespace {

const Color Ahead = Color::Parse("ink/0.55"), Reached = Color::Parse("dusk"), Glow = Color::Parse("butter");

}  // namespace

// Days count from 0 here. With GetToday() at 2 and days 0 and 1 claimed, day 1 is claimed, day 2
// claimable and day 3 future.
TLRItemUI::State TLRItemUI::StateOf(int day, const Record& data) {
    if (data.GetToday() < day) return State::future;
    const std::vector<int> claimed = data.GetGotedDays();
    return std::ranges::find(claimed, day) != claimed.end() ? State::claimed : State::claimable;
}

void TLRItemUI::SetContentByTLRData(int dayIndex, const Record& data) {
    day = dayIndex;
    mData = data;
    const GoodsBook::GoodsList rewards = data.GetRewardByDay(day);
    // Only the day's first reward is shown and kept for the claim; a day without any gets a null
    // pointer and an empty look.
    goodsInfo = rewards.empty() ? nullptr : rewards.front();
    const LoginRewardLook look = goodsInfo ? LoginRewardLook::Of(*goodsInfo) : LoginRewardLook{};
    itemImg->sprite = look.sprite;
    itemCntText->SetLiteral(look.number < 1 ? "" : ToText(look.number));
    itemCntText->object->SetActive(look.number >= 1);
    nameText->SetLiteral(look.name);
    nameText->object->SetActive(!look.name.empty());
    dayText->SetLiteral(Format(Tr(Txt::string_Day), day + 1));
    RefreshUI();
}

void TLRItemUI::RefreshUI() {
    state = StateOf(day, mData);
    const bool open = state == State::claimable;
    infoBlock->object->SetActive(open);
    blockImg->object->SetActive(!open);
    backImg->color = state == State::future ? Ahead : Reached;
    gotBtn->object->SetActive(open);
    gotBtn->interactable = true;
    gotedGO->SetActive(state == State::claimed);
    dayText->object->SetActive(state == State::future);
    // The frame's own color is taken once, before OnStep can tint it. Restoring it on each refresh
    // keeps a claimed day from freezing in mid-glow.
    if (!frameColor) frameColor = frameImg->color;
    frameImg->color = *frameColor;
    pulse = 0;
}

// A day to claim draws the eye: its frame glows and fades.
void TLRItemUI::OnStep() {
    // The info block is active only for a claimable day, so it serves as the pulse's switch.
    if (!frameColor || !infoBlock->object->ActiveSelf()) return;
    pulse += Time::DeltaTime;
    // Starts at 0, reaches full glow at 0.6 seconds and is back at 0 at 1.2, without a jump
    // between rounds.
    const float amount = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * pulse / PulseSeconds);
    const Color& from = *frameColor;
    frameImg->color = {Lerp(from.r, Glow.r, amount), Lerp(from.g, Glow.g, amount), Lerp(from.b, Glow.b, amount),
                       Lerp(from.a, Glow.a, amount)};
}

void TLRItemUI::Btn_GotReward() {
    const auto screen = object->GetInParents<UIScreen>();
    PD_LoginReward::ClaimCallback<Record> answer{this, &TLRItemUI::OnGotReward};
    PD_LoginReward::Instance()->GotTimeLoginReward(
        day, screen ? screen->Busy<int, const Record&, std::string>(gotBtn, answer) : answer);
}

void TLRItemUI::OnGotReward(int gotDay, const Record& data, const std::string& error) {
    Panel_Delay::Instance()->ShowDelayResult(TextLocaliza::GetLocalizaText("string_ClaimERR_" + error));
    // The message above appears for success and failure alike; a failure leaves the day claimable.
    if (error != PlayerData::Result::Ok) return;
    mData = data;
    RefreshUI();
    if (goodsInfo && gotDay == day) {
        // Adds the reward to the local data, provided that the answer is for this cell's day.
        PlayerData::Manager::Instance()->LocalDataAdd({GoodsBook::GoodsInfo::GoodsToBoxClipInfo(*goodsInfo)});
    }
}

// The page may be filled while it is still hidden, before its components have come to life.
void TLRItemGroup::SetUserData(const Record& data) {
    if (!std::exchange(isBound, true)) {
        cells.NameRows("Day");
        cells.Bind(&TLRItemUI::gotBtn, {this, [](TLRItemUI& cell, int) { cell.Btn_GotReward(); }});
    }
    cells.Fill(itemUIPrefab, data.nLoginDay, [&](TLRItemUI& cell, int day) { cell.SetContentByTLRData(day, data); });
}

void TLRItemGroup::SetTlrImg(const Sprite& sprite) {
    // An empty sprite keeps the current background.
    if (!sprite) return;
    backImg->object->SetActive(true);
    backImg->sprite = sprite;
}
