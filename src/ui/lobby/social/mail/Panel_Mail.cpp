/*
 * Runs a panel with two tabs, the server's mails and the records of matches, both read through the
 * PD_Mail holder. Choosing a tab drops its selection and lists its entries again, which selects
 * the first row, and a selected row fetches its details. Rows, list positions and the holder's own
 * places are three different numberings, so answers that arrive late find their entry again by
 * mail id, or by ip and room id. A claim, a deletion or a fetched result then updates the row, and
 * the detail side only if that row is still the chosen one.
 */
#include "ui/lobby/social/mail/Panel_Mail.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataSkin.h"
#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/Result.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/Panel_Delay.h"

DEFINE_COMPONENT(MailRow)
DEFINE_COMPONENT(RewardEntry)
DEFINE_SCREEN(Panel_Mail, Btn_Tab, Btn_Get, Btn_delateMail)

using PlayerData::PD_Mail;
using MailInfo = PD_Mail::MailInfo;

namespace {

// The values are compared with the first number of a server reward, so their order is part of that
// format: 0, 1 and 2 as listed.
enum RewardKind { currency, skin, powerClip };
constexpr int LastChestLook = 7;

Ref<PD_Mail> Holder() {
    return PlayerData::Manager::Instance()->Mail();
}

// Ticks that make no valid date give an empty text.
std::string TimeText(int64_t ticks) {
    const std::optional<DateTime> time = DateTime::FromTicks(ticks);
    return time ? time->ToString("yyyy-MM-dd HH:mm") : std::string{};
}

// The three numbers change their meaning with the kind. {0, 1, 50} shows the ruby icon and the
// text 50, while {1, 2, 5} is the skin at index 5 of skin type 2: there the last number is an
// index, so the count written first is replaced by the skin's name.
void FillAttachment(RewardEntry& entry, const std::array<int, 3>& reward) {
    const auto [kind, id, count] = reward;
    const DataUI& look = DataUI::Instance();
    entry.text->SetText(std::to_string(count));
    switch (kind) {
        case currency:
            if (id == 0) entry.icon->sprite = look.coinIcon.defSize;
            if (id == 1) entry.icon->sprite = look.rubyIcon.defSize;
            if (id == 2) entry.icon->sprite = look.adCoinIcon.defSize;
            break;
        case skin: {
            // The server names the skin: one that this game does not have keeps the entry's own look.
            const DataSkin& skins = DataSkin::Instance();
            const auto type = static_cast<SkinType>(id);
            // Both numbers are checked before the lookup, since they come from the server: the
            // type against the enum, then the index against how many skins that type has.
            if (id < 0 || type >= SkinType::Count || count < 0 || count >= skins.GetSkinCountByType(type)) {
                Log::Warning("A mail gives a skin that is not known here: kind {0}, index {1}", id, count);
                break;
            }
            const DataSkin::SkinUIInfo info = skins.GetSkinUIInfo(type, count);
            entry.icon->sprite = info.icon;
            entry.text->SetText(info.name);
            break;
        }
        case powerClip: {
            const DataItem& items = DataItem::Instance();
            const auto found = items.GetPowerClipByItemId(id);
            const auto& all = items.GetAllPowerClip();
            // An id that is not in the table borrows the icon of the first power clip; with an
            // empty table the icon is left as it is.
            if (found.isHave)
                entry.icon->sprite = found.powerClip.item.icon;
            else if (!all.empty())
                entry.icon->sprite = all.front().item.icon;
            break;
        }
        default: break;
    }
}

}  // namespace

void Panel_Mail::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    for (const Ref<SceneObject> hidden : {mailInfo, mrInfo, mailIsGet, mrIsGet, loadingList, loadingInfo, mrIsGaming}) {
        hidden->SetActive(false);
    }
    btn_get->object->SetActive(false);
    btn_delete->interactable = false;
    mailRows.NameRows("Mail");
    // Taps are bound once for the whole row list, here and for the records below, so the later
    // Fill calls only have to set how a row looks.
    mailRows.Bind({this, [this](MailRow&, int index) { MailList_Chance(index); }});
    mrRows.NameRows("Record");
    mrRows.Bind({this, [this](MailRow&, int index) { MR_Chance(index); }});
}

void Panel_Mail::PanelShow() {
    // The panel can be shown many times, but it subscribes to the holder only the first time;
    // otherwise each showing would add the handler again.
    if (!std::exchange(isListening, true)) Holder()->OnMailChance.Add(this, &Panel_Mail::OnMailChance);
    CheakMRShow();
    Type_Chance();
    PanelOpen(true, true);
}

void Panel_Mail::OnClose() {
    UIPanel::OnClose();
    Holder()->CheakNewMail();
}

// The index is a tab number, and one outside the two tabs is ignored because it would reach past
// tabTint.
void Panel_Mail::OnMailChance(bool state, int index) {
    if (index == mailTab || index == recordTab) tabTint[index]->SetActive(state);
}

void Panel_Mail::CheakMRShow() {
    tabTint[recordTab]->SetActive(!Holder()->GetNeedShowGR().empty());
}

void Panel_Mail::Btn_Tab(int tab) {
    if (tab != mailTab && tab != recordTab) return;
    typeIndex = tab;
    Type_Chance();
}

// The selection is set to -1 before the list is read. Without that, the filled list would see a
// valid selection and not choose its first row, and ResetMailInfo would take the same row for one
// already shown and fetch nothing.
void Panel_Mail::Type_Chance() {
    tabOn[mailTab]->SetActive(typeIndex == mailTab);
    tabOn[recordTab]->SetActive(typeIndex == recordTab);
    backInMail->SetActive(typeIndex == mailTab);
    backInMR->SetActive(typeIndex == recordTab);
    mrIsGaming->SetActive(false);
    if (typeIndex == recordTab) {
        selectMRIndex = -1;
        return ResetMRList();
    }
    selectMailIndex = -1;
    ResetMailList();
}

// Mails, order and rows are emptied together before the request, so that no old row can be tapped
// while its mail is gone. The loading sign stays until the answer has filled the rows.
void Panel_Mail::ResetMailList() {
    mails.clear();
    mailOrder.clear();
    mailRows.Fill(mailTemplate, 0, [](MailRow&, int) {});
    mailInfo->SetActive(false);
    mailEmpty->SetActive(false);
    loadingList->SetActive(true);
    loadingInfo->SetActive(false);
    Holder()->Net_GetMailList(Busy<std::vector<MailInfo>>(
        nullptr, {this, [this](const std::vector<MailInfo>& list) {
                      mails = list;
                      // Two passes put unclaimed mails first and keep the server's order within
                      // each group: claimed flags of yes, no, yes, no give the order 1, 3, 0, 2.
                      for (const bool claimed : {false, true}) {
                          for (int index = 0; index < std::ssize(mails); ++index) {
                              if (mails[index].rewardIsGet == claimed) mailOrder.push_back(index);
                          }
                      }
                      mailRows.Fill(mailTemplate, std::ssize(mailOrder), [&](MailRow& row, int index) {
                          const MailInfo& mail = mails[mailOrder[index]];
                          row.title->SetLiteral(mail.title);
                          row.createTime->SetLiteral(mail.createTime);
                          row.icon->sprite = mail.rewardIsGet ? readIcon : unreadIcon;
                          row.tint->SetActive(!mail.rewardIsGet);
                          row.mask->SetActive(mail.rewardIsGet);
                          row.light->SetActive(false);
                      });
                      loadingList->SetActive(false);
                      mailEmpty->SetActive(mails.empty());
                      if (!mails.empty() && (selectMailIndex < 0 || selectMailIndex >= std::ssize(mails)))
                          MailList_Chance(0);
                  }}));
}

// The argument is a row on screen, not a place in mails; mailOrder turns one into the other. A row
// past the end falls back to the first.
void Panel_Mail::MailList_Chance(int row) {
    if (mailOrder.empty()) return;
    if (row >= std::ssize(mailOrder)) row = 0;
    for (int index = 0; index < mailRows.Count(); ++index) mailRows.At(index)->light->SetActive(index == row);
    ResetMailInfo(row);
}

void Panel_Mail::ResetMailInfo(int row) {
    // Tapping the chosen row again neither clears the details nor asks the server a second time.
    if (row == selectMailIndex) return;
    // This is set before the request because the answer compares its mail with the selection.
    selectMailIndex = row;
    loadingInfo->SetActive(true);
    mailInfo->SetActive(false);
    const int id = mails[mailOrder[row]].id;
    Holder()->Net_GetMailInfo(
        id, Busy<MailInfo>(mailRows.At(row)->Require<Button>(), {this, [this, id](const MailInfo& mail) {
                                                                     loadingInfo->SetActive(false);
                                                                     // The player may have chosen another mail, or none,
                                                                     // while this one was fetched. The test for a
                                                                     // negative selection has to come first, as the next
                                                                     // one uses it as an index. Mails are compared by id
                                                                     // because a row number may stand for another mail by
                                                                     // then.
                                                                     if (selectMailIndex < 0 ||
                                                                         mails[mailOrder[selectMailIndex]].id != id ||
                                                                         mail.id != id || !mail.infoIsOk)
                                                                         return;
                                                                     ShowMail(mail);
                                                                 }}));
}

void Panel_Mail::ShowMail(const MailInfo& mail) {
    const int row = selectMailIndex;
    // The fetched mail replaces the listed one, so the claimed state that decides the buttons
    // below is the newest one.
    mails[mailOrder[row]] = mail;
    mailInfo->SetActive(true);
    txt_infoTitle->SetLiteral(mail.title);
    txt_infoInfo->SetLiteral(mail.detail.info);
    const auto& attachments = mail.detail.reward;
    rewards.Fill(rewardTemplate, std::ssize(attachments),
                 [&](RewardEntry& entry, int index) { FillAttachment(entry, attachments[index]); });
    // A mail that carries nothing counts as claimed once it is read. The holder is told by its own
    // index, looked up by id because the rows here are sorted differently. MarkClaimed then gives
    // the row its read look and allows deletion, while the claimed mark stays hidden, as there was
    // nothing to claim.
    if (attachments.empty()) {
        Holder()->SetMailOneToSave(Holder()->GetListMailIndex(mail.id));
        MarkClaimed(row);
        mailIsGet->SetActive(false);
        return;
    }
    mailIsGet->SetActive(mails[mailOrder[row]].rewardIsGet);
    // Claiming and deleting exclude each other: while attachments are unclaimed the claim button
    // shows and the delete button is disabled, so they cannot be deleted along with the mail.
    btn_get->object->SetActive(!mails[mailOrder[row]].rewardIsGet);
    btn_get->interactable = true;
    btn_delete->interactable = mails[mailOrder[row]].rewardIsGet;
}

// Marks a mail here without asking the server. The row's look changes in any case, but the two
// buttons belong to the chosen mail and are left alone for another row. The row keeps its place;
// claimed mails move to the end only when the list is read again.
void Panel_Mail::MarkClaimed(int row) {
    mails[mailOrder[row]].rewardIsGet = true;
    const Ref<MailRow> shown = mailRows.At(row);
    shown->icon->sprite = readIcon;
    shown->tint->SetActive(false);
    shown->mask->SetActive(true);
    if (row != selectMailIndex) return;
    btn_get->object->SetActive(false);
    btn_delete->interactable = true;
}

int Panel_Mail::RowOfMail(int id) const {
    for (int row = 0; row < std::ssize(mailOrder); ++row) {
        if (mails[mailOrder[row]].id == id) return row;
    }
    return -1;
}

// The answer may come once the list has been read again, in another order or without the mail: it marks the row of
// the mail that it claimed, wherever that stands now.
void Panel_Mail::Btn_Get() {
    if (selectMailIndex < 0) return;
    const int id = mails[mailOrder[selectMailIndex]].id;
    Holder()->Net_GetMailReward(
        id, Busy<bool>(btn_get, {this, [this, id](bool isOk) {
                                     if (!isOk) return;
                                     const int row = RowOfMail(id);
                                     if (row >= 0) MarkClaimed(row);
                                     // The claimed mark belongs to the details, so it appears only
                                     // if the claimed mail is still the chosen one; the message
                                     // below comes either way.
                                     if (row >= 0 && row == selectMailIndex) mailIsGet->SetActive(true);
                                     Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::selection_111));
                                 }}));
}

void Panel_Mail::Btn_delateMail() {
    // The mailbox may have been asked again since the list was shown, and its places have moved.
    if (selectMailIndex >= 0) Holder()->DeleteMailOne(Holder()->GetListMailIndex(mails[mailOrder[selectMailIndex]].id));
    Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_mail_deleted));
    btn_delete->interactable = false;
    // With the selection gone, the list that is read next chooses its first row and fetches its
    // details. An old row number could be valid in the shorter list and would leave the details
    // empty.
    selectMailIndex = -1;
    ResetMailList();
}

std::string Panel_Mail::RoomTitle(GameRoomType type) const {
    switch (type) {
        case GameRoomType::match: return Tr(Txt::string_mr_match);
        case GameRoomType::room: return Tr(Txt::string_mr_room);
        case GameRoomType::vs: return Tr(Txt::string_mr_vs);
    }
    return {};
}

// Serves both a newly listed row and one whose result has just come. It leaves the highlight
// alone, so an update does not unmark the chosen row.
void Panel_Mail::FillRecordRow(MailRow& row, const MRInfo& record) {
    row.title->SetText(RoomTitle(record.info.roomType));
    row.createTime->SetLiteral(TimeText(record.info.tick));
    row.icon->sprite = record.isGet ? readIcon : unreadIcon;
    row.tint->SetActive(!record.isGet);
    row.mask->SetActive(record.isGet);
}

// A record of a kind of room that this game does not have is not listed.
// A match asked about a moment ago is not asked again at once for being listed anew.
void Panel_Mail::ResetMRList() {
    // The new list is built aside because RowOfRecord still has to search the old one for the time
    // of the last request. Only that time is carried over: a relisted match starts again without a
    // result.
    std::vector<MRInfo> listed;
    mrInfo->SetActive(false);
    loadingInfo->SetActive(false);
    mrIsGaming->SetActive(false);
    for (const PD_Mail::GameRecordInfo& info : Holder()->GetNeedShowGR()) {
        const int type = static_cast<int>(info.roomType);
        if (type < 0 || type > static_cast<int>(GameRoomType::vs)) continue;
        MRInfo& record = listed.emplace_back(MRInfo{info});
        if (const int before = RowOfRecord(info.ip, info.roomId); before >= 0)
            record.cheakTime = records[before].cheakTime;
    }
    records = std::move(listed);
    mrRows.Fill(mrTemplate, std::ssize(records), [&](MailRow& row, int index) {
        FillRecordRow(row, records[index]);
        row.light->SetActive(false);
    });
    mrEmpty->SetActive(records.empty());
    if (!records.empty() && (selectMRIndex < 0 || selectMRIndex >= std::ssize(records))) MR_Chance(0);
}

// Unlike the mail list, choosing the same row again goes on to ResetMRInfo, which is how the
// player retries a match that had no result.
void Panel_Mail::MR_Chance(int row) {
    if (records.empty()) return;
    if (row >= std::ssize(records)) row = 0;
    selectMRIndex = row;
    for (int index = 0; index < mrRows.Count(); ++index) mrRows.At(index)->light->SetActive(index == row);
    ResetMRInfo();
}

// Takes one of three ways: a result already fetched is shown at once, a match asked about too
// recently shows the still-playing sign, and otherwise the server is asked.
void Panel_Mail::ResetMRInfo() {
    const int row = selectMRIndex;
    MRInfo& record = records[row];
    mrIsGaming->SetActive(false);
    mrInfo->SetActive(false);
    if (record.isGet) return SetMRInfoOne(row, true);
    const float now = Time::SinceStart();
    // A match asked about at 100 s is not asked again at 103 s, since 3 is within the 5 seconds,
    // but is at 106 s. A new record starts at -5, so at 2 s the difference is 7 and it is asked.
    if (now - record.cheakTime <= RecordRetrySeconds) return SetMRInfoOne(row, false);
    // The time is noted when asking, not when answered, so a failed request also has to wait
    // before the next one.
    record.cheakTime = now;
    loadingInfo->SetActive(true);
    // The answer may come once the list has been read again, without the matches that were known meanwhile: it goes
    // to the row of its own match, and a match whose result this list already has earns no second chest.
    const auto take = [this, ip = record.info.ip, roomId = record.info.roomId](const PD_Mail::GameRecordInfo& result,
                                                                               const std::string& status) {
        const int row = RowOfRecord(ip, roomId);
        if (row < 0 || records[row].isGet) return;
        if (status != PlayerData::Result::Ok) return SetMRInfoOne(row, false);
        // Only the outcome is taken from the answer. The room type, time and address stay as
        // listed, because the title, the date and later searches by match rely on them.
        MRInfo& fetched = records[row];
        fetched.info.group = result.group;
        fetched.info.charType = result.charType;
        fetched.info.isWin = result.isWin;
        fetched.info.coin = result.coin;
        fetched.info.score = result.score;
        // This is set before the chest is asked for, so that a second answer for the same match is
        // turned away above.
        fetched.isGet = true;
        // The match's chest goes to the player's row of chests; a full row gives none.
        const auto chest = [this, ip, roomId](const GoldBoxInfo& slot, int, const std::string& answer) {
            const int row = RowOfRecord(ip, roomId);
            if (row < 0) return;
            records[row].box = answer == PlayerData::Result::Ok ? int{slot.boxType} : -1;
            SetMRInfoOne(row, true);
        };
        PlayerData::PD_UserGoldBox::Instance()->CreatGoldBox(
            Busy<GoldBoxInfo, int, std::string>(nullptr, {this, chest}), fetched.info.isWin == 1);
    };
    const auto& info = record.info;
    Holder()->Net_GetGameRecordInfo(
        info.ip, info.roomId, info.roomTime,
        Busy<PD_Mail::GameRecordInfo, std::string>(mrRows.At(row)->Require<Button>(), {this, take}));
}

// Both the ip and the room id have to agree for a record to count as the same match.
int Panel_Mail::RowOfRecord(const std::string& ip, int32_t roomId) const {
    for (int row = 0; row < std::ssize(records); ++row) {
        if (records[row].info.ip == ip && records[row].info.roomId == roomId) return row;
    }
    return -1;
}

// The details are those of the chosen row; a late answer about another only changes its row.
void Panel_Mail::SetMRInfoOne(int row, bool isGet) {
    const MRInfo& record = records[row];
    FillRecordRow(*mrRows.At(row), record);
    // The badge is worked out again from the holder's list even when the answer belongs to a row
    // that is not chosen, since it speaks for the whole tab.
    if (isGet) CheakMRShow();
    if (row != selectMRIndex) return;
    loadingInfo->SetActive(false);
    mrInfo->SetActive(isGet);
    mrIsGaming->SetActive(!isGet);
    mrIsGet->SetActive(isGet);
    if (!isGet) return;
    const auto& info = record.info;
    txt_mrInfoTitle->SetText(RoomTitle(info.roomType));
    std::string text = Format("{0}: {1}\n", Tr(Txt::string_mr_time), TimeText(info.tick));
    text +=
        Format("{0}: {1}\n", Tr(Txt::string_mr_result), Tr(info.isWin == 1 ? Txt::string_mr_win : Txt::string_mr_loss));
    text += Format("{0}: {1}", Tr(Txt::string_mr_char), DataChar::Instance().GetCharInfoByType(info.charType).name);
    if (info.roomType == GameRoomType::vs) text += Format("\n{0}: {1}", Tr(Txt::string_mr_score), info.score);
    txt_mrInfoInfo->SetText(text);
    const DataUI& look = DataUI::Instance();
    // The stored -1 means no chest and leaves only the coin entry; a box from 0 to 99 adds a
    // second entry.
    const bool hasChest = record.box >= 0 && record.box <= 99;
    mrRewards.Fill(mrRewardTemplate, hasChest ? 2 : 1, [&](RewardEntry& entry, int index) {
        if (index == 0) {
            entry.icon->sprite = look.coinIcon.defSize;
            return entry.text->SetText(std::to_string(info.coin));
        }
        // Looks are shifted by one from box types and capped at the last usable one. With eight or
        // more looks, box 2 takes look 3, while box 9 would take 10 and gets 7; with five looks it
        // gets 4.
        const int chestLook =
            std::clamp(record.box + 1, 0, std::min<int>(LastChestLook, std::ssize(look.list_goldBox) - 1));
        if (chestLook >= 0 && chestLook < std::ssize(look.list_goldBox))
            entry.icon->sprite = look.list_goldBox[chestLook].icon;
        entry.text->SetText(Tr(Txt::string_mr_box));
    });
}
