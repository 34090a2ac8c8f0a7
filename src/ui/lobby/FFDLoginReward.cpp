/*
 * Fills the first-days calendar from a login reward record and claims its days through
 * PD_LoginReward. The answer to a claim brings a record that replaces mData. A single claim books
 * its goods locally and refills its cell, while claiming all days gathers the goods and hands them
 * to Panel_OpenBox. The float view polls the same PD_LoginReward to decide whether its button
 * stays.
 */
#include "ui/lobby/FFDLoginReward.h"

#include "data/goods/GoodsKinds.h"
#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/Result.h"
#include "playerdata/progress/PD_LoginReward.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/boxes/Panel_FFDLoginReward.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"

DEFINE_COMPONENT(FFDRewardItemUI)
DEFINE_COMPONENT(FFDRewardItemGroup, OnGotButton)
DEFINE_COMPONENT(FFDFloatView, Btn_OpenFFDPanel)

using PlayerData::PD_LoginReward;

namespace {

constexpr int LastDay = 6;
constexpr float OtherScale = 0.7f;
constexpr float WatchEvery = 0.3f;
const Color Focus = Color::Parse("butter"), Plain{0.5f, 0.5f, 0.5f, 1};
const Color FocusLabel = Color::Parse("ink");  // The labels of the day to claim, on its light card.

}  // namespace

// Chooses by label. The three currencies take a fixed icon and the raw value, the four known box
// kinds take their look from GetClipUIInfo, and any other label keeps just its number, without
// picture or name.
LoginRewardLook LoginRewardLook::Of(const GoodsBook::GoodsInfo& goods) {
    const DataUI& data = DataUI::Instance();
    if (goods.label == "coin") return {data.coinIcon.defSize, goods.value, Tr(Txt::string_coin)};
    if (goods.label == "ruby") return {data.rubyIcon.defSize, goods.value, Tr(Txt::string_ruby)};
    if (goods.label == "ADToken") return {data.adCoinIcon.defSize, goods.value, Tr(Txt::string_adToken)};
    const bool isKnown =
        goods.label == "CharLvUp" || goods.label == "Skin" || goods.label == "ItemPeace" || goods.label == "CharPeace";
    if (!isKnown) return {{}, goods.value, {}};
    const DataUI::ClipInfo clip = DataUI::Instance().GetClipUIInfo(GoodsBook::GoodsInfo::GoodsToBoxClipInfo(goods));
    const bool counted = goods.label == "ItemPeace" || goods.label == "CharPeace";
    // CharLvUp and Skin get 0, which the cell shows as no count at all.
    return {clip.spr, counted ? goods.value : 0, clip.title};
}

void FFDRewardItemUI::SetContentByFFDData(int dayIndex, const Record& data) {
    day = dayIndex;
    const GoodsBook::GoodsList rewards = data.GetRewardByDay(day);
    // The cell shows the day's first goods only. A day without goods leaves goodsInfo null and the
    // look empty.
    goodsInfo = rewards.empty() ? nullptr : rewards.front();
    const LoginRewardLook look = goodsInfo ? LoginRewardLook::Of(*goodsInfo) : LoginRewardLook{};
    const bool isSkin = goodsInfo && goodsInfo->label == "Skin";
    // Days count from 0, so this is the seventh cell; it keeps the picture and scale it already
    // has.
    if (day != LastDay) {
        itemImg->sprite = look.sprite;
        itemImg->object->SetLocalScale(isSkin ? 1.0f : OtherScale);
    }
    itemCntText->SetLiteral(look.number < 1 ? "" : ToText(look.number));
    itemCntText->object->SetActive(look.number >= 1);
    dayText->SetLiteral(Format(Tr(Txt::string_Day), day + 1));
    // A reward without a name leaves the label's present text in place; a label that shows nothing
    // is hidden.
    if (!look.name.empty()) nameText->SetLiteral(look.name);
    nameText->object->SetActive(!nameText->ShownText().empty());
    const std::vector<int> claimed = data.mGotRewardDays(), open = data.GetAvailableDays();
    // Must come before SetState, which hides the mark again on a claimed day.
    isSkinGO->SetActive(isSkin);
    if (std::ranges::find(claimed, day) != claimed.end()) return SetState(State::goted);
    SetState(std::ranges::find(open, day) != open.end() ? State::today : State::def);
}

void FFDRewardItemUI::SetState(State value) {
    state = value;
    const bool today = value == State::today;
    itemImg->grey = value == State::goted;
    itemBackImg->color = today ? Focus : Plain;
    // Taken once, before the first recolouring, so that a cell that was in focus can return to its
    // own label colours when it is refilled.
    if (!labelColors) labelColors.emplace(dayText->color, nameText->color);
    dayText->color = today ? FocusLabel : labelColors->first;
    nameText->color = today ? FocusLabel : labelColors->second;
    highLightImg->object->SetActive(today);
    // Reads the active flag that SetContentByFFDData has just set on the count, so the count must
    // be settled before SetState runs.
    botBlackGO->SetActive(!today && itemCntText->object->ActiveSelf());  // The count's dark strip, for a count.
    isGotGO->SetActive(value == State::goted);
    if (value == State::goted) isSkinGO->SetActive(false);
}

void FFDRewardItemGroup::SetUserData(const Record& data, Callback<> act) {
    cells.Fill(cellTemplate, Record::nDays,
               [&](FFDRewardItemUI& cell, int day) { cell.SetContentByFFDData(day, data); });
    closeAct = std::move(act);
    mData = data;
}

void FFDRewardItemGroup::OnGotButton(int day) {
    PD_LoginReward::Instance()->GotFFDLoginReward(day, {this, &FFDRewardItemGroup::OnGotLoginReward});
}

void FFDRewardItemGroup::OnGotLoginReward(int gotDay, const Record& data, const std::string& error) {
    // After an error mData and the cell stay as they were, and nothing is booked.
    if (error != PlayerData::Result::Ok) return Panel_Delay::Instance()->ShowDelayLocaliza("string_ClaimERR_faild");
    // Every kind of goods is booked, as the claim of all days does through the reveal.
    PlayerData::Manager::Instance()->LocalDataAdd(
        GoodsBook::GoodsInfo::GoodsToBoxClipInfo(data.GetRewardByDay(gotDay)));
    mData = data;
    if (const auto cell = cells.At(gotDay)) cell->SetContentByFFDData(gotDay, data);
    Panel_Delay::Instance()->ShowDelayLocaliza("string_ClaimERR_ok");
    if (data.mFocusDay() == -1 && closeAct) closeAct();
}

void FFDRewardItemGroup::OnGotAllReward(Callback<> act) {
    const Ref<UIScreen> screen = object->GetInParents<UIScreen>();
    Callback<> claimed = screen ? screen->Busy<>(nullptr, {}) : Callback<>{};
    // The days are fixed at this point: records that arrive during the chain update mData but not
    // the list being worked through.
    ClaimNext(mData.GetAvailableDays(), {}, std::move(act), std::move(claimed));
}

// Claims one day a call and calls itself from the answer, so the requests of one chain follow each
// other. Days 0, 1, 2 shrink to 1, 2, then to 2, then to none, where the wait ends and the reveal
// opens with all that was won.
void FFDRewardItemGroup::ClaimNext(std::vector<int> days, std::vector<BoxClipInfo> won, Callback<> act,
                                   Callback<> claimed) {
    if (days.empty()) {
        claimed();
        return Panel_OpenBox::Instance()->OpenBox(0, won, act);
    }
    const int day = days.front();
    days.erase(days.begin());
    const auto answered = [this, days, won, act, claimed](int gotDay, const Record& data,
                                                          const std::string& error) mutable {
        // A day that fails adds nothing and the chain goes on, so one error does not cost the
        // other days their place in the reveal.
        if (error == PlayerData::Result::Ok) {
            const GoodsBook::GoodsList rewards = data.GetRewardByDay(gotDay);
            if (!rewards.empty()) won.push_back(GoodsBook::GoodsInfo::GoodsToBoxClipInfo(*rewards.front()));
            mData = data;
        }
        ClaimNext(std::move(days), std::move(won), std::move(act), std::move(claimed));
    };
    PD_LoginReward::Instance()->GotFFDLoginReward(day, {this, answered});
}

// While tomorrow's index is at most 6 the button stays even with nothing to claim today; after
// that it needs a day still open.
bool FFDFloatView::NeedShowFloat(const UserLoginReward::FFDLoginReward& data) {
    return data.mTomorrow() <= LastDay || !data.GetAvailableDays().empty();
}

void FFDFloatView::OnEnable() {
    StartRoutine(Watch());
}

// Looks every 0.3 seconds and keeps the content hidden until the data is loaded. Once nothing is
// left it switches off its own object and ends; enabling the object again starts a new watch.
Routine FFDFloatView::Watch() {
    while (true) {
        const auto holder = PD_LoginReward::Instance();
        if (holder->IsLoadedFFD()) {
            const bool show = NeedShowFloat(holder->FFDData());
            contentGO->SetActive(show);
            if (!show) co_return object->SetActive(false);
        } else {
            contentGO->SetActive(false);
        }
        co_await Seconds{WatchEvery};
    }
}

void FFDFloatView::Btn_OpenFFDPanel() {
    Screens::Get<Panel_FFDLoginReward>()->BeginPresent({}, true);
}
