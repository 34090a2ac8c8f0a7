/*
 * Leads the player from the day's boxes to a claim and, on some boxes, to a bonus for a video.
 * Begin asks the holder for the record, LoadedUserData shows the panel or relinks and asks again,
 * and Btn_Get claims the next box in turn. TakeClaim then either ends the visit or slides over to
 * the bonus page, whose reward is revealed by the box opening panel. The steps share userData,
 * whose mDailiOpend is both the number of opened boxes and the index of the next one. Endings meet
 * in OnComplete.
 */
#include "ui/lobby/boxes/Panel_DailiBox.h"

#include "data/config/InGameConfig.h"
#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/Result.h"
#include "playerdata/boxes/BoxUse.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/system/PD_Net.h"
#include "playerdata/system/PD_System.h"
#include "services/Analytics_Zarn.h"
#include "services/ZarnZuvManager.h"
#include "ui/framework/UICoin.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"

DEFINE_COMPONENT(DailiBoxSlot)
DEFINE_SCREEN(Panel_DailiBox, Btn_Get, Btn_AdOnBonusPanel, Btn_ComfireOnBonusPanel, Btn_Close)

using PlayerData::Manager;
using PlayerData::PD_UserDailyBox;
namespace Result = PlayerData::Result;

namespace {

constexpr int MaxRelinks = 2;
// The slide's progress grows by 2.2 a second, so it takes about 0.45 seconds.
constexpr float BonusAfter = 1, SlideRate = 2.2f;
constexpr const char* SlideRoutine = "SwitchADBonusPanel";

// An empty text also hides the label's object.
void Say(Ref<Text> label, const std::string& text) {
    label->SetText(text);
    label->object->SetActive(!text.empty());
}

int CoinsOf(int index) {
    return Manager::Instance()->GetBoxManager().Box_TaskDay(index);
}

}  // namespace

// Where the look has a grey material, the back is grey both before the box is ready and after it
// is claimed, while the box and coin images turn grey only once claimed.
void DailiBoxSlot::SetBoxUI(int index, State state) {
    const DataUI::DayBoxInfo& look = DataUI::Instance().GetDayBoxUIInfo(index);
    // A look without a back keeps the sprite the slot already has.
    if (look.back) backImage->sprite = look.back;
    coinText->SetLiteral(ToText(CoinsOf(index)));
    const bool claimed = state == State::claimed;
    const bool grey = look.greyMat && state != State::ready;
    isGot->SetActive(claimed);
    boxImage->sprite = claimed ? look.iconOpen : look.icon;
    backImage->grey = grey;
    boxImage->grey = claimed && look.greyMat;
    coinImage->grey = claimed && look.greyMat;
    coinBackImage->grey = claimed && look.greyMat;
    coinText->color = claimed ? look.greyColor : Color{1, 1, 1, 1};
    shineFX->SetActive(state == State::ready);
}

void Panel_DailiBox::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    pdUserDailyBox = PD_UserDailyBox::Instance();
    panelGO->SetActive(false);
}

void Panel_DailiBox::Begin(std::string forAccount) {
    account = std::move(forAccount);
    // Cleared before the config check, since OnComplete raises its event only while this is false.
    isComplete = false;
    retryCnt = 0;
    if (!InGameConfig::Config().DailiBox()) return OnComplete();
    panelGO->SetActive(false);
    dailiBoxPanelGO->SetActive(true);
    // The slide to the bonus page moves and shrinks this object, so a second Begin has to put it
    // back.
    dailiBoxPanelGO->SetAnchoredPosition({0, 0});
    dailiBoxPanelGO->SetLocalScale(1.0f);
    gotBtn->object->SetActive(true);
    tip01GO->SetActive(true);
    panelTitleText->SetText(Tr(Txt::string_dailibox_title));
    slots.Fill(boxItemTemplate, UserDailyBox::nDailiBox(),
               [](DailiBoxSlot& slot, int index) { slot.SetBoxUI(index, DailiBoxSlot::State::locked); });
    loadingGO->SetActive(true);
    // Set before the request: LoadedUserData drops an answer that finds this false.
    isLoading = true;
    pdUserDailyBox->CheckDailiBoxData(account, {this, &Panel_DailiBox::LoadedUserData}, false);
}

void Panel_DailiBox::LoadedUserData(const std::string& forAccount, const std::optional<UserDailyBox>& record,
                                    const std::string& ret) {
    if (!std::exchange(isLoading, false)) return;  // A later answer of the holder opens nothing.
    if (ret == Result::Ok && record) {
        userData = *record;
        onLoadedEvent(this);
        // With three boxes earned and three opened nothing waits, so the panel completes unseen;
        // listeners of onLoadedEvent have had the record by then.
        if (userData.mDailiOpend >= std::ssize(userData.mDailiBoxs)) return OnComplete();
        RefeshUI();
        loadingGO->SetActive(false);
        return PanelOpen(true, true);
    }
    // Only Begin resets the count, so a load that keeps failing ends in completion instead of
    // relinking for ever.
    if (retryCnt > MaxRelinks) return OnComplete();
    ++retryCnt;
    const auto relinked = [this, forAccount](bool isLinked) {
        if (!isLinked) return OnComplete();
        isLoading = true;
        pdUserDailyBox->CheckDailiBoxData(forAccount, {this, &Panel_DailiBox::LoadedUserData}, false);
    };
    PlayerData::PD_Net::Instance()->Net_Relink({this, relinked}, false);
}

// With three boxes earned and one opened, box 0 is claimed, boxes 1 and 2 are ready and box 3 is
// locked. The earned count is tested first, so an index past it is locked whatever was opened.
DailiBoxSlot::State DailiBoxSlot::StateOf(int index, const UserDailyBox& record) {
    return index >= std::ssize(record.mDailiBoxs) ? State::locked
           : index < record.mDailiOpend           ? State::claimed
                                                  : State::ready;
}

void Panel_DailiBox::RefeshUI() {
    for (int index = 0; index < slots.Count(); ++index) {
        slots.At(index)->SetBoxUI(index, DailiBoxSlot::StateOf(index, userData));
    }
}

void Panel_DailiBox::Btn_Get() {
    if (IsBusy() || !gotBtn->interactable) return;  // One claim until its answer.
    // Kept from the moment of the tap, because the record in the answer replaces userData, and its
    // mDailiOpend may already point at the next box.
    const int index = userData.mDailiOpend;
    const auto take = [this, index](const std::string&, const std::optional<UserDailyBox>& record,
                                    const std::string& ret) { TakeClaim(record, ret, index); };
    pdUserDailyBox->OpenDailiBox("", Busy<std::string, std::optional<UserDailyBox>, std::string>(gotBtn, {this, take}));
}

void Panel_DailiBox::TakeClaim(const std::optional<UserDailyBox>& record, const std::string& ret, int index) {
    if (ret == UserDailyBox::RET_FAILD || ret == UserDailyBox::RET_FULL) {
        return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_dailibox_faild));
    }
    // Other failures leave the panel open without a toast, and the box unclaimed.
    if (ret != Result::Ok) return;
    if (record) userData = *record;
    if (const auto bar = UICoin::Instance()) bar->ShowCoinAdd(gotBtn->object->Position(), CoinsOf(index));
    // Painted directly from the index, as the answer may be Ok and still bring no record.
    if (const auto slot = slots.At(index)) slot->SetBoxUI(index, DailiBoxSlot::State::claimed);
    // The bonus is a video's, so it is not offered where none can be shown.
    const std::string& offers = Manager::Instance()->System()->GetDayBoxAd();
    // One character stands for each box: with "010" only box 1 has a bonus, and a box past the end
    // of the text has none.
    const bool hasBonus = index < std::ssize(offers) && offers[index] != '0';
    if (!hasBonus || !ZarnZuvManager::Instance().IsVideoReady()) return OnComplete();
    PresentADBonusPanel(index);
}

void Panel_DailiBox::PresentADBonusPanel(int day) {
    const DataUI::DayBoxInfo& look = DataUI::Instance().GetDayBoxUIInfo(day);
    dailyBoxImg->sprite = look.iconOpen;
    adBoxImg->sprite = look.ADBoxSpr;
    bonusDay = day;
    gotBtn->interactable = false;
    const Callback<> waited = Busy<>(nullptr, {});
    const auto slide = [this, waited] {
        // Ends the wait begun before the pause, so that the bonus page's buttons are not held back
        // by it.
        waited();
        StartRoutine(SlideRoutine, SwitchADBonusPanel());
    };
    // Delay and action are parameters, not captures: a coroutine keeps its parameters in its own
    // frame, while the captures would die with this temporary lambda before the pause is over.
    StartRoutine([](float delay, std::function<void()> act) -> Routine {
        co_await Seconds{delay};
        act();
    }(BonusAfter, slide));
}

Routine Panel_DailiBox::SwitchADBonusPanel() {
    panelGO->SetActive(true);
    gotBtn->object->SetActive(false);
    tip01GO->SetActive(false);
    // The page's buttons stay hidden until it has its full size.
    adBtn->object->SetActive(false);
    comfireBtn->object->SetActive(false);
    tipGO->SetActive(false);
    Say(adText, "");
    for (float t = 0; t < 1; t += Time::DeltaTime * SlideRate) {
        // The boxes are gone at half the progress, and the bonus page is full size at two thirds.
        dailiBoxPanelGO->SetAnchoredPosition(Lerp(Vec2{0, 0}, Vec2{0, 200}, std::min(1.0f, 2 * t)));
        dailiBoxPanelGO->SetLocalScale(Lerp(1.0f, 0.0f, std::min(1.0f, 2 * t)));
        panelGO->SetLocalScale(Lerp(0.0f, 1.0f, std::min(1.0f, 1.5f * t)));
        co_await NextFrame{};
    }
    dailiBoxPanelGO->SetActive(false);
    // A long frame can skip the end of the growth: half a second adds 1.1 to the progress, which
    // leaves the loop with the scale still 0.
    panelGO->SetLocalScale(1.0f);
    adBtn->object->SetActive(true);
    adBtn->interactable = true;
    comfireBtn->object->SetActive(true);
    tipGO->SetActive(true);
    panelTitleText->SetText(Tr(Txt::string_dailibox_adbonus));
}

void Panel_DailiBox::Btn_AdOnBonusPanel() {
    Say(adText, Tr(Txt::string_AD_playing));
    const auto watched = [this](const std::optional<Zuv::AdFinishResult>& result, bool wasReady) {
        // No video was ready, so the page stays and the player may tap again; a video that was
        // shown but not finished ends the visit without a bonus.
        if (!wasReady) {
            Say(adText, "");
            return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_AD_unready));
        }
        Log::Info("Watch AD: Btn_AD");
        if (!result || !result->IsSuccess) return OnComplete();
        Say(adText, Tr(Txt::string_AD_playSucces));
        // Keeps a second video from being started while the bonus is being fetched.
        adBtn->interactable = false;
        pdUserDailyBox->GetADBonus(bonusDay, {this, &Panel_DailiBox::TakeBonus});
    };
    ZarnZuvManager::Instance().WatchAD(Busy<std::optional<Zuv::AdFinishResult>, bool>(adBtn, {this, watched}),
                                       ZarnADType::dailyBox);
}

void Panel_DailiBox::TakeBonus(const std::vector<BoxClipInfo>& goods, const std::string& ret) {
    if (ret != Result::Ok) return OnComplete();
    Analytics_Zarn::Instance().Analytics_ADAward(ZarnADType::dailyBox);
    // The panel is only hidden here. Its completion is handed to the opening panel as a callback,
    // so whoever waits for onCompleteEvent does not go on before the reveal reports back.
    Show()->SetActive(false);
    Back()->SetActive(false);
    Panel_OpenBox::Instance()->OpenBox(-1, goods, {this, &Panel_DailiBox::OnComplete}, giftImg->sprite);
}

void Panel_DailiBox::Btn_Close() {
    if (IsBusy()) return;  // A claim on its way is answered first.
    OnComplete();
}

void Panel_DailiBox::Control_ExitShow() {
    UIControl::Instance()->PanelAndroidQuit()->PanelOpen(true, true);
}

void Panel_DailiBox::OnComplete() {
    PanelOpen(false, true);
    // Several paths can end here, so the flag lets only the first since Begin raise the event. It
    // is set beforehand, so listeners already see IsComplete() as true.
    if (std::exchange(isComplete, true)) return;
    onCompleteEvent(this);
}
