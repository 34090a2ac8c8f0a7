/*
 * Drives the lab's interface: the lobby entry with its hint, the character list, the collect
 * dialog and the main panel. MinerPanel keeps the latest record in umd and redraws from it when
 * the scene reports a load, a change of worker, a turbo or a tick. Changing the worker and
 * collecting the output end in the same call, Settle, which asks the data holder to select a
 * character, with or without an advert's bonus. If output is waiting, the collect dialog comes
 * first and its answer decides how to settle. Once the holder answers, the dialogs that are open
 * close.
 */
#include "ui/lobby/lab/MinerUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/config/InGameConfig.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataMiner.h"
#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/progress/PD_MinerData.h"
#include "services/ZarnZuvManager.h"
#include "ui/framework/dialogs/Panel_Delay.h"

DEFINE_COMPONENT(MinerEntry, Btn_Lab)
DEFINE_COMPONENT(CharItemUI)
DEFINE_SCREEN(CharPanel, Btn_Clone)
DEFINE_SCREEN(CollectPanel, Btn_Close, Btn_WatchAD, Btn_Collet)
DEFINE_SCREEN(MinerPanel, Btn_ShowSelectPanel, Btn_SumbitNewChar, Btn_OpenCollectPanel, Btn_WatchTruboAD,
              Btn_BackToSelection)

using Miner::UserMinerData;
using PlayerData::PD_MinerData;

namespace {

constexpr std::string_view LabScene = "Lab";

std::string TwoDigits(int64_t value) {
    return fmt::format("{:02}", value);
}

// The entry's hint after a load: a full machine waits to be emptied, an idle one waits for a
// worker.
bool NeedsPlayer(const UserMinerData& lab) {
    return MinerDataExterion::IsFull(lab) || lab.charType == Miner::NoWorker;
}

}  // namespace

void MinerEntry::OnCreate() {
    // With the feature switched off the entry hides and returns before loading or subscribing to
    // anything.
    if (!InGameConfig::Config().placeCFG.isEnable) return object->SetActive(false);
    const Ref<PD_MinerData> holder = PD_MinerData::Instance();
    holder->LoadUserData({this,
                          [this](const UserMinerData& lab) {
                              if (hint) hint->SetActive(NeedsPlayer(lab));
                          }},
                         true);
    holder->OnCollectEvent.Add(this, [this](const UserMinerData& lab) {
        // After a collection the hint depends on fullness alone; an idle machine is not considered
        // here.
        if (hint) hint->SetActive(MinerDataExterion::IsFull(lab));
    });
}

void MinerEntry::Btn_Lab() {
    Scene::Load(LabScene);
}

void CharItemUI::SetCharType(CharType type) {
    mCharType = type;
    charImg->sprite = DataChar::Instance().GetCharInfoByType(type).icon;
    favorImg->sprite = DataMiner::Instance().GetMinerSprites(type).outputIcon;
    const Ref<PlayerData::PD_Char> chars = PlayerData::Manager::Instance()->CharLevel();
    // A negative level marks a character the player does not have. Such a row is greyed, cannot be
    // pressed and shows X0.
    isOwned = chars->GetCharLevelByCharType(type).level >= 0;
    charImg->grey = frameImg->grey = !isOwned;
    Require<Button>()->interactable = isOwned;
    favorCnt->SetText(fmt::format("X{0}", isOwned ? chars->GetTalentClipByCharType(type).num : 0));
}

void CharItemUI::SetAsFocus(bool on) {
    frameHLImg->object->SetActive(on);
}

void CharItemUI::SetAsWorking(bool on) {
    // The label sits inside a larger badge, so its parent is switched and the whole badge goes
    // with it.
    workingText->object->Parent()->SetActive(on);
}

void CharPanel::FillFromLab(const UserMinerData& lab) {
    // Row names and the tap handler are set up once, while the rows themselves are filled on each
    // call.
    if (!isInit) {
        isInit = true;
        items.NameRows("Char");
        items.Bind({this, [this](CharItemUI&, int index) { OnSelectChar(index); }});
    }
    // Rows follow the order of charTypeArray, so the index a tap reports is also an index into
    // that table.
    items.Fill(charItemPrefabs, static_cast<int>(charTypeArray.size()),
               [](CharItemUI& item, int index) { item.SetCharType(charTypeArray[index]); });
    const CharType worker = MinerDataExterion::GetCharType(lab);
    ResetCharType(worker, worker);
}

void CharPanel::ResetCharType(CharType focus, CharType worker) {
    peekingChar = focus == CharType::no ? CharType::person : focus;
    workingChar = worker;
    for (int index = 0; index < items.Count(); ++index) {
        const Ref<CharItemUI> item = items.At(index);
        // Setting the same type again rereads ownership and amount, which may have changed since
        // the list was last shown.
        item->SetCharType(item->mCharType);
        item->SetAsFocus(item->mCharType == peekingChar);
        item->SetAsWorking(item->mCharType == workingChar);
    }
    sumbitBtn->object->SetActive(focus != worker);
}

void CharPanel::OnSelectChar(int index) {
    const Ref<CharItemUI> item = items.At(index);
    if (!item || !item->IsOwned() || item->mCharType == peekingChar) return;
    // Moves the highlight alone: workingChar is passed back unchanged, and nothing reaches the
    // data holder until the choice is submitted.
    ResetCharType(item->mCharType, workingChar);
}

void CollectPanel::SetContent(const Sprite& icon, int number, Callback<int> callback) {
    favorIcon->sprite = icon;
    // The pattern is a translated text known at run time, so it has to go through fmt::runtime
    // instead of the compile-time check.
    favorNumText->SetText(fmt::format(fmt::runtime(Tr(Txt::string_place_number)), number));
    // An advert is offered only when one can be shown.
    adBtn->object->SetActive(ZarnZuvManager::Instance().IsVideoReady());
    // Replaces the callback of an earlier opening, so an answer goes to the latest request.
    cb = std::move(callback);
}

void CollectPanel::Answer(int choice) {
    // The callback is taken out before it runs, so it serves one answer, and a new one that it
    // might set through SetContent is not wiped afterwards.
    const Callback<int> once = std::exchange(cb, {});
    once(choice);
}

// The stack is set up for the scene once every object is made.
void MinerPanel::OnFirstFrame() {
    ModuleOpen(true);
    // OnInit may have asked for the character list before this page was open. The exchange clears
    // the request as it is served.
    if (std::exchange(chooseFirst, false)) Btn_ShowSelectPanel();
}

void MinerPanel::OnInit(const UserMinerData& lab) {
    // Stored before the refreshes, because RefreshTruboState reads umd instead of the argument.
    umd = lab;
    RefreshCharIcon(MinerDataExterion::GetCharType(lab));
    RefreshTime(lab);
    charPanel->FillFromLab(lab);
    RefreshTruboState(MinerDataExterion::IsTruboing(lab));
    RefreshCollectCnt(lab);
    if (MinerDataExterion::GetCharType(lab) != CharType::no) return;
    // The record can arrive before the first frame. The wish is then remembered and OnFirstFrame
    // carries it out, so that the list lands on top of this page.
    if (!IsOpen())
        chooseFirst = true;  // It opens over the page.
    else
        Btn_ShowSelectPanel();
}

void MinerPanel::OnADTrubo(const UserMinerData& lab) {
    umd = lab;
    RefreshTruboState(MinerDataExterion::IsTruboing(lab));
}

void MinerPanel::OnCharChanged(const UserMinerData& lab) {
    umd = lab;
    const CharType worker = MinerDataExterion::GetCharType(lab);
    RefreshCharIcon(worker);
    // The new worker becomes both the focused and the working row, which also hides the submit
    // button.
    charPanel->ResetCharType(worker, worker);
    RefreshCollectCnt(lab);
}

void MinerPanel::OnTick(const UserMinerData& lab, float) {
    umd = lab;
    RefreshTime(lab);
    RefreshCollectCnt(lab);
}

void MinerPanel::RefreshCharIcon(CharType type) {
    charIconImg->object->SetActive(type != CharType::no);
    const DataMiner::MinerSprRes& look = DataMiner::Instance().GetMinerSprites(type);
    // With no worker the icon is hidden, and the person's entry is looked up so that the table is
    // not asked for CharType::no.
    charIconImg->sprite = DataChar::Instance().GetCharInfoByType(type == CharType::no ? CharType::person : type).icon;
    // OpenCollect takes its picture from this widget, so it has to match the current worker before
    // the dialog opens.
    outputIconImg->sprite = look.outputIcon;
    charNameText->SetText(type == CharType::no ? std::string{} : DataChar::Instance().GetCharInfoByType(type).name);
}

std::string MinerPanel::ProgressText(float process) {
    // Clamps, rounds to a whole percent and pads to two digits: 0.05 gives 05%, 0.876 gives 88%,
    // and 0.996 already rounds to 100%.
    return TwoDigits(std::lround(std::clamp(process, 0.0f, 1.0f) * 100)) + "%";
}

void MinerPanel::RefreshTime(const UserMinerData& lab) {
    if (MinerDataExterion::IsFull(lab)) {
        grownDTText->SetText(Tr(Txt::string_place_full));
        grownProcessText->SetText("100%");
        grownBarImg->fillAmount = 1;
    } else {
        const TimeSpan left = MinerDataExterion::GetGrownRemainDur(lab);
        grownDTText->SetText(
            fmt::format("{0}:{1}:{2}", TwoDigits(left.Hours()), TwoDigits(left.Minutes()), TwoDigits(left.Seconds())));
        // GetGrownProcess may leave the range, so it is clamped once here and the text and the bar
        // use the same value.
        const float process = std::clamp(MinerDataExterion::GetGrownProcess(lab), 0.0f, 1.0f);
        grownProcessText->SetText(ProgressText(process));
        grownBarImg->fillAmount = process;
    }
    if (MinerDataExterion::IsTruboing(lab)) {
        // truboDT is the moment the turbo ends, so the difference is the time left. Testing
        // IsTruboing first keeps the countdown from being written over the offer text while no
        // turbo runs.
        const TimeSpan left = lab.truboDT - DateTime::Now();
        truboBtnText->SetText(fmt::format(fmt::runtime(Tr(Txt::string_place_truboing)), TwoDigits(left.Minutes()),
                                          TwoDigits(left.Seconds())));
    }
}

void MinerPanel::RefreshCollectCnt(const UserMinerData& lab) {
    favorCntText->SetText("X" + std::to_string(lab.mCollectCnt));
    // With nothing made, or nobody at work, there is nothing to collect: the button says so by its look.
    collectBtn->interactable = MinerDataExterion::GetCharType(lab) != CharType::no && lab.mCollectCnt > 0;
}

void MinerPanel::RefreshTruboState(bool running) {
    // The turbo is bought with an advert: without one, the button says what runs and offers nothing.
    const bool canOffer = !running && ZarnZuvManager::Instance().IsVideoReady();
    // While a turbo runs, the button stays visible as a countdown that cannot be pressed. With
    // none running it shows the advert offer, or is hidden when no video is ready.
    truboADImg->object->SetActive(canOffer);
    truboBtn->object->SetActive(running || canOffer);
    truboBtn->interactable = canOffer;
    if (running) {
        // The running label is the countdown, which RefreshTime writes from umd, so callers must
        // store the new record first.
        RefreshTime(umd);
    } else {
        truboBtnText->SetText(Tr(Txt::string_place_truboAD));
    }
}

void MinerPanel::Btn_ShowSelectPanel() {
    charPanel->PanelOpen(true, true);
    const CharType worker = MinerDataExterion::GetCharType(umd);
    // Opening starts from the current worker, so a choice left unsubmitted last time is forgotten.
    charPanel->ResetCharType(worker, worker);
}

void MinerPanel::Btn_SumbitNewChar() {
    const CharType chosen = charPanel->peekingChar;
    Log::Info("Change Char:{}", static_cast<int>(chosen));
    // With nothing made there is nothing to collect, so the change goes straight to the holder.
    // From one piece upward the collect dialog comes first and carries the chosen character along.
    if (umd.mCollectCnt < 1) return Settle(chosen, false);
    OpenCollect(chosen);
}

void MinerPanel::Btn_OpenCollectPanel() {
    const CharType worker = MinerDataExterion::GetCharType(umd);
    // Repeats the condition behind the button's look, using the latest record.
    if (worker == CharType::no || umd.mCollectCnt <= 0) return;
    // Passing the current worker makes this a collection without a change of character.
    OpenCollect(worker);
}

void MinerPanel::OpenCollect(CharType worker) {
    collectPanel->PanelOpen(true, true);
    // Choice 0 closes the dialog and settles nothing, 2 settles without the bonus, and another
    // value plays an advert first. The worker is captured by value, so a later change of focus in
    // the list does not alter what gets settled.
    const auto choose = [this, worker](int choice) {
        if (choice == 0) return collectPanel->PanelOpen(false, true);
        if (choice == 2) return Settle(worker, false);
        ZarnZuvManager::Instance().WatchAD(
            {this,
             [this, worker](std::optional<Zuv::AdFinishResult> result, bool wasReady) {
                 if (!wasReady) Log::Info("AD is not ready");
                 if (wasReady && (!result || !result->IsSuccess)) Log::Info("AD played faild");
                 // Without a finished advert the dialog closes, so that nothing waits for an answer that cannot come.
                 if (!wasReady || !result || !result->IsSuccess) {
                     collectPanel->PanelOpen(false, true);
                     return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_place_adfailed));
                 }
                 // Reached after an advert that was ready, returned a result and was successful;
                 // only then is the bonus requested.
                 Settle(worker, true);
             }},
            ZarnADType::placebonus);
    };
    collectPanel->SetContent(outputIconImg->sprite, umd.mCollectCnt, {this, choose});
}

void MinerPanel::Settle(CharType worker, bool withAd) {
    PD_MinerData::Instance()->SelectCharType(worker, withAd, {this, [this, worker](const UserMinerData&, BoxClipInfo) {
                                                                  // Which dialogs are open depends on the way here:
                                                                  // the list alone when nothing was made, the collect
                                                                  // dialog alone from its own button, or both when a
                                                                  // new worker was submitted with output waiting.
                                                                  if (collectPanel->IsOpen())
                                                                      collectPanel->PanelOpen(false, true);
                                                                  if (charPanel->IsOpen())
                                                                      charPanel->PanelOpen(false, true);
                                                                  // Marks the requested character as the working one,
                                                                  // so the list agrees with the request whichever way
                                                                  // it was closed.
                                                                  charPanel->ResetCharType(worker, worker);
                                                              }});
}

void MinerPanel::Btn_WatchTruboAD() {
    ZarnZuvManager::Instance().WatchAD({this,
                                        [](std::optional<Zuv::AdFinishResult> result, bool wasReady) {
                                            // Requires a ready advert, a result and success,
                                            // tested in that order because the result may be
                                            // empty. The callback touches no widget: OnADTrubo
                                            // redraws the button when the scene passes on the
                                            // holder's turbo event.
                                            if (wasReady && result && result->IsSuccess) {
                                                PD_MinerData::Instance()->ADTrubo({});
                                            }
                                        }},
                                       ZarnADType::placetrubo);
}

void MinerPanel::Btn_BackToSelection() {
    Scene::Load("loadingSelection");
}
