/*
 * Fills the bulletin's two tabs from server data and player records. TypeChance switches between
 * them: the notice tab fetches its list on its first visit, while the activity tab runs
 * CheckToday5, CheckDayLogin7 and CheckLimit in a chain that builds offered, and ActEnd then draws
 * the rows. Row indexes are positions in notices, offered or rooms, so a list and its rows have to
 * be filled together. A request for a certain activity waits in wantAct until the chain has ended.
 * On closing, the panel hands control back to the lobby's entry sequence.
 */
#include "ui/lobby/social/bulletin/Panel_Bulletin.h"

#include "data/books/login/LoginRewardBook.h"
#include "data/config/InGameConfig.h"
#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/progress/PD_LoginReward.h"
#include "services/Analytics_Zarn.h"
#include "ui/framework/Screens.h"
#include "ui/framework/widgets/UIDragOne.h"
#include "ui/framework/widgets/UILayoutDrag.h"
#include "ui/lobby/FFDLoginReward.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/home/UIHitFace.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/social/bulletin/DailiBoxItemGroup.h"
#include "ui/lobby/social/bulletin/TLRLoginReward.h"
#include "ui/lobby/social/help/Panel_Help.h"
#include "ui/lobby/social/tasks/Panel_BWeekTask.h"

DEFINE_COMPONENT(BulletinRow)
DEFINE_SCREEN(Panel_Bulletin, Btn_Type, Btn_DayBoxHelp)

using PlayerData::PD_FaceImage;
using PlayerData::PD_LoginReward;
using PlayerData::PD_System;

namespace {

constexpr float RoomHeight = 120;
constexpr int DayBoxHelpItem = 16;
constexpr int FirstEventPicture = 100;  // The event's pictures come after the notices', one for each edition.

// Maps an event's edition to its picture index: version 3 gives 3 + 100 = 103. CheckLimit and
// LoadLimit both go through here, so the picture readied early is the same one that the page later
// asks for.
int LimitPicture(const PD_LoginReward::TimeLRConfig& config) {
    return config.version + FirstEventPicture;
}

TextKey ActTitle(Panel_Bulletin::ActType type) {
    using enum Panel_Bulletin::ActType;
    switch (type) {
        case today5: return Txt::string_bulletin_today5;
        case dayLogin7: return Txt::string_bulletin_days7;
        case limit: return Txt::string_bulletin_limit;
        case week: return Txt::string_week_title;
        case liveLook: return Txt::string_bulletin_live;
    }
    // Reached only by a value outside the enumerators; it gets the live rooms' title.
    return Txt::string_bulletin_live;
}

Ref<PD_System> System() {
    return PlayerData::Manager::Instance()->System();
}

}  // namespace

std::string Panel_Bulletin::BodyOf(const PD_System::BulletinInfo& notice) {
    std::string_view info = notice.info;
    // An empty title counts as a prefix of any text, so without the first test an untitled notice
    // would go on to lose a leading line break. Text that doesn't open with the title is returned
    // whole.
    if (notice.title.empty() || !info.starts_with(notice.title)) return std::string{info};
    // With the title "Sale" and the text "Sale\nHalf price", this leaves "\nHalf price", and the
    // next step takes off the line break to give "Half price". Only one break is removed, so a
    // blank line after the title survives.
    info.remove_prefix(notice.title.size());
    if (info.starts_with('\n')) info.remove_prefix(1);  // The title is the text's first line.
    return std::string{info};
}

void Panel_Bulletin::OnCreate() {
    UIPanel::OnCreate();
    noticeRows.NameRows("Notice");
    noticeRows.Bind({this, [this](BulletinRow&, int index) { NoticeChance(index); }});
    actRows.NameRows("Activity");
    actRows.Bind({this, [this](BulletinRow&, int index) { ActivityChance(index); }});
    roomRows.NameRows("Room");
    roomRows.Bind({this, [this](BulletinRow&, int index) { OpenLiveRoom(index); }});
    // Draws the rooms the system record holds at creation; a later call with a new list replaces
    // them.
    InitLiveLook(System()->GetLiveLook());
    help->Init(Show());
}

void Panel_Bulletin::Btn_DayBoxHelp() {
    help->PanelShowItem(Panel_Help1::GroupType::Filebox, DayBoxHelpItem);
}

void Panel_Bulletin::Control_ExitShow() {
    // While the help window is open, the key is used up here and the bulletin itself stays.
    if (help->IsOpen()) return help->Btn_PanelClose();
    UIPanel::Control_ExitShow();
}

void Panel_Bulletin::ShowBulletin(ShowMode mode) {
    PanelOpen(true, true);
    // In face mode the tab row is hidden, so the player can't leave the notices; in normal mode
    // the activities come first.
    tabRow->SetActive(mode == ShowMode::normal);
    TypeChance(mode == ShowMode::normal ? activityTab : noticeTab);
}

void Panel_Bulletin::ShowActivity(ActType type) {
    // Has to be set before ShowBulletin: if the checks are already done, that call runs straight
    // through to ActEnd, which reads the wish and clears it.
    wantAct = type;
    ShowBulletin(ShowMode::normal);
}

std::optional<Panel_Bulletin::ActType> Panel_Bulletin::ShownActivity() const {
    // Empty until the checks have finished, as offered is still growing and actInt may not yet
    // point at the final choice.
    if (!actChecked || !HasIndex(offered, actInt)) return std::nullopt;
    return offered[actInt];
}

void Panel_Bulletin::SetActTint(ActType type, bool show) {
    // The week's dot is kept in a field because it can be set before any row exists; ActEnd reads
    // it when it fills the rows.
    if (type == ActType::week) weekTint = show;
    const auto found = std::ranges::find(offered, type);
    // The row is looked up by the activity's place in offered, and may be missing while the checks
    // still run. The tab and home dots below are set either way.
    if (found != offered.end() && actRows.At(static_cast<int>(found - offered.begin()))) {
        actRows.At(static_cast<int>(found - offered.begin()))->tint->SetActive(show);
    }
    actTint->SetActive(show);
    if (const auto lobby = UISelection::Instance()) lobby->UI_PlayerMain()->SetBulletinTint(show);
}

void Panel_Bulletin::OnClose() {
    UIPanel::OnClose();
    help->Btn_PanelClose();
    // Lets the next entry pop-up follow; without a lobby there is no sequence to continue.
    if (const auto lobby = UISelection::Instance()) lobby->UI_PlayerMain()->Require<UIHitFace>()->HitFaceNext();
}

void Panel_Bulletin::TypeChance(int index) {
    // Stored before the tab's content is requested, because ActEnd compares it with activityTab
    // and may run within this same call.
    typeInt = index;
    tabOn[activityTab]->SetActive(index == activityTab);
    tabOn[noticeTab]->SetActive(index == noticeTab);
    panelNotice->SetActive(index == noticeTab);
    panelActivity->SetActive(index == activityTab);
    index == noticeTab ? GetGameBulletin() : GetActivity();
}

void Panel_Bulletin::GetGameBulletin() {
    // The flag is raised before the fetch, so the list is read and its rows are filled once in the
    // panel's life; later visits reuse them.
    if (!std::exchange(noticeIsGet, true)) {
        notices = System()->GetGameBulletin();
        noticeRows.Fill(noticeTemplate, std::ssize(notices), [&](BulletinRow& row, int index) {
            row.title->SetLiteral(notices[index].title);
            row.createTime->SetLiteral(notices[index].createTime);
            row.tint->SetActive(false);
        });
    }
    noticeNo->SetActive(notices.empty());
    noticeInfo->SetActive(!notices.empty());
    if (notices.empty()) return;
    // Returns to the notice last read, or to the first if that index lies past the end. The empty
    // case has left above, so index 0 exists.
    NoticeChance(noticeInt < std::ssize(notices) ? noticeInt : 0);
}

void Panel_Bulletin::NoticeChance(int index) {
    noticeInt = index;
    for (int row = 0; row < noticeRows.Count(); ++row) noticeRows.At(row)->light->SetActive(row == index);
    txt_noticeTitle->SetLiteral(notices[index].title);
    txt_noticeInfo->SetLiteral(BodyOf(notices[index]));
    // Each notice is read from its top, and the range follows the new text's height.
    txt_noticeInfo->object->SetAnchoredPosition({0, 0});
    // The layout is rebuilt before the drag is reset, so that the range is taken from the new text
    // and not from the previous notice.
    Widgets::RebuildLayout(txt_noticeInfo->object);
    drag_noticeInfo->ResetDrag();
}

void Panel_Bulletin::GetActivity() {
    // On a later visit the chain isn't repeated; ActEnd redraws the rows from the offers already
    // decided and applies any new wantAct.
    if (actChecked) return ActEnd();
    actLoading->SetActive(true);
    actNo->SetActive(false);
    // A player who leaves the tab and comes back while an answer is pending sees the loading mark
    // again but starts no second chain, which would add the same activities twice.
    if (!std::exchange(actChecking, true)) CheckToday5();
}

// The day's boxes are offered whatever the holder answers, painted from the record it gives.
void Panel_Bulletin::CheckToday5() {
    if (!InGameConfig::Config().DailiBox()) return CheckDayLogin7();
    const auto take = [this](const std::string&, const std::optional<UserDailyBox>& record, const std::string&) {
        // No record is painted as a default one, so the page has content even when the load gave
        // nothing.
        today5->SetContentByData(record.value_or(UserDailyBox{}));
        offered.push_back(ActType::today5);
        CheckDayLogin7();
    };
    PlayerData::PD_UserDailyBox::Instance()->CheckDailiBoxData("", {this, take}, false);
}

void Panel_Bulletin::CheckDayLogin7() {
    // Both the game's switch and the reward book's own setting have to be on. This step asks no
    // server, so the chain goes on at once.
    if (InGameConfig::Config().FFDRewardEnable() && UserLoginReward::LoginRewardBook::Instance().ffdRConfig.enable) {
        dayLogin7->SetUserData(PlayerData::PD_LoginReward::Instance()->FFDLrClone(), {});
        offered.push_back(ActType::dayLogin7);
    }
    CheckLimit();
}

// The dated event is offered only while it runs and the player's record belongs to it.
void Panel_Bulletin::CheckLimit() {
    // Every way through CheckLimit ends here exactly once. The week's tasks and live rooms need no
    // check and go last, and actChecked is set before ActEnd because ShownActivity depends on it.
    const auto finish = [this] {
        offered.push_back(ActType::week);
        offered.push_back(ActType::liveLook);
        actChecked = true;
        ActEnd();
    };
    if (!InGameConfig::Config().TLRewardEnable() || !UserLoginReward::LoginRewardBook::Instance().timeLrConfig.enable) {
        return finish();
    }
    const auto take = [this, finish](const PD_LoginReward::TimeLoginReward& record,
                                     const PD_LoginReward::TimeLRConfig& config, bool valid) {
        if (valid) {
            limit->SetUserData(record);
            offered.push_back(ActType::limit);
            PD_FaceImage::Instance()->ReadyLoadImage(LimitPicture(config));  // For the event's page to come.
        }
        finish();
    };
    PD_LoginReward::Instance()->LoadTimeLoginReward({this, take}, false);
}

void Panel_Bulletin::LoadLimit() {
    const auto take = [this](const PD_LoginReward::TimeLoginReward& record, const PD_LoginReward::TimeLRConfig& config,
                             bool valid) {
        // An invalid answer leaves the page as it was last filled.
        if (!valid) return;
        limit->SetUserData(record);
        txt_limitTip->SetText(
            Format(Tr(Txt::string_bulletin_limit_tip, Txt::string_bulletin_limit_tip_touch), record.nLoginDay));
        const int picture = LimitPicture(config);
        const Ref<PD_FaceImage> pictures = PD_FaceImage::Instance();
        if (const Sprite shown = pictures->GetLoadImage(picture)) return limit->SetTlrImg(shown);
        // The awaited index is stored before subscribing, since the event reports pictures by
        // index and Limit_OnLoadImage drops those that don't match.
        limitImageIndex = picture;
        // LoadLimit runs on each choice of an activity, so the old subscription is removed first;
        // otherwise one loaded picture would be handled several times.
        pictures->OnLoadedImage.Remove(this);
        pictures->OnLoadedImage.Add(this, &Panel_Bulletin::Limit_OnLoadImage);
    };
    PD_LoginReward::Instance()->LoadTimeLoginReward({this, take}, false);
}

void Panel_Bulletin::Limit_OnLoadImage(const PD_FaceImage::LoadImageInfo& picture) {
    if (picture.index == limitImageIndex) limit->SetTlrImg(picture.spr);
}

void Panel_Bulletin::ActEnd() {
    actLoading->SetActive(false);
    actRows.Fill(actTemplate, std::ssize(offered), [&](BulletinRow& row, int index) {
        row.title->SetText(Tr(ActTitle(offered[index])));
        row.createTime->object->SetActive(false);
        row.tint->SetActive(offered[index] == ActType::week && weekTint);
    });
    actNo->SetActive(offered.empty());
    if (wantAct) {
        // The wish is cleared as it is read, so it steers one opening only. With today5,
        // dayLogin7, week and liveLook offered, a wish for week sets actInt to 2; a wish that
        // isn't offered leaves actInt alone.
        const auto wanted = std::ranges::find(offered, *std::exchange(wantAct, std::nullopt));
        if (wanted != offered.end()) actInt = static_cast<int>(wanted - offered.begin());
    }
    // If the player has moved to the notices meanwhile, nothing is selected here; actInt keeps the
    // choice for the next visit.
    if (typeInt == activityTab && !offered.empty()) ActivityChance(actInt < std::ssize(offered) ? actInt : 0);
}

void Panel_Bulletin::ActivityChance(int index) {
    if (!HasIndex(offered, index)) return;
    actInt = index;
    const ActType type = offered[index];
    for (int row = 0; row < actRows.Count(); ++row) actRows.At(row)->light->SetActive(row == index);
    today5->object->Parent()->SetActive(type == ActType::today5);
    dayLogin7->object->Parent()->SetActive(type == ActType::dayLogin7);
    limit->object->Parent()->SetActive(type == ActType::limit);
    liveLook->SetActive(type == ActType::liveLook);
    weekTask->object->SetActive(type == ActType::week);
    // Whichever is chosen, the event's calendar is brought up to date.
    if (std::ranges::find(offered, ActType::limit) != offered.end()) LoadLimit();
    // Called after the week's page has been switched on above.
    if (type == ActType::week) weekTask->ResetWeek();
}

void Panel_Bulletin::InitLiveLook(const std::vector<PD_System::LiveLookInfo>& list) {
    rooms = list;
    roomNo->SetActive(rooms.empty());
    roomRows.Fill(roomTemplate, std::ssize(rooms), [&](BulletinRow& row, int index) {
        row.title->SetLiteral(rooms[index].liveName);
        row.createTime->SetText(Tr(Txt::string_bulletin_watch));
        row.tint->SetActive(false);
        row.light->SetActive(false);
    });
    // The scroller gets the new count along with the rows, at RoomHeight for each room.
    roomDrag->Init(static_cast<int>(rooms.size()), -1, RoomHeight);
}

// The address comes from the server: only a web page is opened, and by the browser.
void Panel_Bulletin::OpenLiveRoom(int index) {
    if (index >= std::ssize(rooms)) return;
    // The visit is reported only when the device says that it opened the address.
    if (Device::OpenUrl(rooms[index].url)) Analytics_Zarn::Instance().Analytics_OnOutPageClick(OutPageType::直播间);
}
