/*
 * Builds the mailbox from the server's list and from the mails stored in Prefs whose attachments
 * were taken. OnStep runs two countdowns, one that refreshes the list and announces untaken mail,
 * one that announces waiting match records. Bodies are fetched on request and kept in
 * list_mailDetail, from which a rebuilt list gets them back. Taking the attachments credits them
 * locally, marks the mail and saves it. Nothing is saved until the list has been built once, and
 * indexes into it hold just until it changes, so answers look their mail up again by id.
 */
#include "playerdata/social/PD_Mail.h"

#include "backend/DBClient.h"
#include "engine/storage/Prefs.h"
#include "playerdata/Manager.h"
#include "playerdata/StoredText.h"

namespace PlayerData {

namespace {

using MailInfo = PD_Mail::MailInfo;

constexpr float ListSeconds = 300;
constexpr float RecordBadgeSeconds = 5;
constexpr size_t MostStored = 10;
constexpr double StoredDays = 7;
// Parts the fields of a line in the server's list, and the three numbers of an attachment in the
// stored form.
constexpr char FieldMark = '`';

// The server's texts may hold the separators of the stored form.
std::string Escaped(std::string_view text) {
    // The percent sign goes first, or the codes put in for the other two would be escaped again:
    // "a&b%" becomes "a%26b%25".
    return Replace(Replace(Replace(text, "%", "%25"), "|", "%7C"), "&", "%26");
}

std::string Unescaped(std::string_view text) {
    // The reverse order, percent last: a text "%26" is stored as "%2526" and comes back whole,
    // where decoding "%25" first would end in "&".
    return Replace(Replace(Replace(text, "%26", "&"), "%7C", "|"), "%25", "%");
}

// "time of the save&id&time of the mail&body&title[&kind`id`count*...]"
std::string StoredEntry(const MailInfo& mail) {
    // The first field is the moment of this save, not the mail's own time; ParseStoredEntry counts
    // the days from it.
    std::string entry = Format("{0}&{1}&{2}&{3}&{4}", DateTime::Now().Ticks(), mail.id, Escaped(mail.createTime),
                               Escaped(mail.detail.info), Escaped(mail.title));
    if (mail.detail.reward.empty()) return entry;
    const auto write = [](const auto& attachment) { return Join(attachment, {&FieldMark, 1}); };
    // Attachments {1, 20, 1} and {0, 3, 50} become "1`20`1*0`3`50". Without attachments the entry
    // ends at its fifth field, which the parser accepts.
    return entry + "&" + StoredText::JoinAs(mail.detail.reward, "*", write);
}

std::optional<MailInfo> ParseStoredEntry(std::string_view entry) {
    const std::vector<std::string> fields = Split(entry, '&');
    if (fields.size() < 5) return std::nullopt;
    const std::optional<DateTime> saved = StoredText::Moment(fields[0]);
    const std::optional<int> id = TryParse<int>(fields[1]);
    if (!saved || !id || (DateTime::Now() - *saved).TotalDays() > StoredDays) return std::nullopt;

    // Both flags are set because a stored mail is a taken one and brings its body along. The body
    // comes before the title in the entry, but after it in MailInfo.
    MailInfo mail{true, true, *id, Unescaped(fields[2]), Unescaped(fields[4]), {*id, 0, Unescaped(fields[3]), {}}};
    for (const std::string& attachment : Split(fields.size() > 5 ? fields[5] : "", '*')) {
        // A malformed attachment is left out and the mail is kept.
        if (const auto row = StoredText::Row(attachment, FieldMark, 3)) {
            mail.detail.reward.push_back({(*row)[0], (*row)[1], (*row)[2]});
        }
    }
    return mail;
}

BoxClipInfo::Kind RewardKindOf(int attachmentKind) {
    constexpr int SkinAttachment = 1, PowerClipAttachment = 2;
    if (attachmentKind == SkinAttachment) return BoxClipInfo::Skin;
    return attachmentKind == PowerClipAttachment ? BoxClipInfo::PowerClip : BoxClipInfo::Currency;
}

}  // namespace

DEFINE_COMPONENT(PD_Mail)

void PD_Mail::OnInit() {
    mailListTime = FirstListSeconds;
    GetLocalGameRecord();
}

void PD_Mail::OnStep() {
    Base::OnStep();
    if (mailListTime > 0) {
        mailListTime -= Time::DeltaTime;
    } else {
        // Runs at every step until an answer resets mailListTime; isCheak keeps a pending question
        // from being asked twice.
        CheakNewMail();
    }
    if (grCheakTime > 0) {
        grCheakTime -= Time::DeltaTime;
    } else {
        grCheakTime = RecordBadgeSeconds;
        OnMailChance(!list_gameRecord.empty(), GameRecordKind);
    }
}

void PD_Mail::OnDestroy() {
    SaveMailToLocal();
}

void PD_Mail::Net_GetMailList(Callback<std::vector<MailInfo>> done) {
    // While the countdown runs, callers get the list in memory at once.
    if (mailListTime > 0) return done(list_mail);
    const auto take = [this, done](const std::string& text) {
        // A time-out leaves a built list alone. Before the first build it is parsed all the same:
        // "timeout" yields no mail, but the stored ones still join the list.
        if (text != DBClient::Timeout || !isBuilt) SetMailList(text);
        mailListTime = ListSeconds;
        done(list_mail);
    };
    if (!client) return take({});
    // On a dead link the caller gets an empty list and the countdown stays run out, so the next
    // call tries again.
    client->GetClient()->IsConnected() ? Request(&DBClient::ReadEmaillist, take) : done({});
}

void PD_Mail::CheakNewMail() {
    if (std::exchange(isCheak, true)) return;
    const auto announce = [this](const std::vector<MailInfo>& mailbox) {
        isCheak = false;
        // One mail with untaken attachments turns the notice on; an empty mailbox turns it off.
        OnMailChance(!std::ranges::all_of(mailbox, &MailInfo::rewardIsGet), MailKind);
    };
    Net_GetMailList({this, announce});
}

// One "id`time`title" a line.
void PD_Mail::SetMailList(const std::string& text) {
    list_mail.clear();
    for (const std::string& line : StoredText::EndedLines(text)) {
        const std::vector<std::string> fields = Split(line, FieldMark);
        const std::optional<int> id = TryParse<int>(fields[0]);
        if (!id || fields.size() < 3) continue;
        // A body fetched earlier is put back, so the rebuilt list need not ask for it again.
        const MailDetail* loaded = list_mailDetail.Find(*id);
        list_mail.push_back({loaded != nullptr, false, *id, fields[1], fields[2], loaded ? *loaded : MailDetail{}});
    }
    RestoreTakenMail();
    isBuilt = true;
}

// The server goes on listing a mail whose attachments were taken: that one is marked, not listed twice.
void PD_Mail::RestoreTakenMail() {
    for (const std::string& entry : StoredText::Entries(MAIL, '|')) {
        std::optional<MailInfo> mail = ParseStoredEntry(entry);
        if (!mail) continue;
        const int listed = GetListMailIndex(mail->id);
        if (listed < 0) {
            // The server no longer lists this mail, so the stored copy stands in for it.
            list_mail.push_back(std::move(*mail));
            continue;
        }
        MailInfo& held = list_mail[listed];
        held.rewardIsGet = true;
        // A body already fetched from the server is preferred to the stored one.
        if (!held.infoIsOk) {
            held.detail = mail->detail;
            held.infoIsOk = mail->infoIsOk;
        }
    }
}

int PD_Mail::GetListMailIndex(int id) const {
    const auto found = std::ranges::find(list_mail, id, &MailInfo::id);
    return found == list_mail.end() ? -1 : static_cast<int>(found - list_mail.begin());
}

void PD_Mail::Net_GetMailInfo(int id, Callback<MailInfo> done) {
    const int index = GetListMailIndex(id);
    if (index >= 0 && list_mail[index].infoIsOk) return done(list_mail[index]);
    if (index < 0 || !client) return done({});

    const auto take = [this, done](const std::optional<T_MailBox>& body, const std::string& answer) {
        // Found by the id in the answer, as the list may have been rebuilt since the question.
        const int found = body && answer == DBClient::Ok ? GetListMailIndex(body->ID) : -1;
        if (found < 0) return done({});
        MailBoxToDetail(*body);
        done(list_mail[found]);
    };
    // The last argument is false to read the mail; Net_GetMailReward passes true to take its
    // attachments.
    Request(&DBClient::ReadMailBody, take, id, false);
}

void PD_Mail::MailBoxToDetail(const T_MailBox& body) {
    MailDetail detail{body.ID, body.CreateTime.Ticks(), body.Body, {}};
    for (const auto& [kind, id, count] : body.Atts) detail.reward.push_back({kind, id, count});
    // The mail must be in the list, as both callers check: an index of -1 would make at() throw.
    MailInfo& mail = list_mail.at(GetListMailIndex(body.ID));
    mail.detail = list_mailDetail[body.ID] = detail;
    mail.infoIsOk = true;
}

void PD_Mail::Net_GetMailReward(int id, Callback<bool> done) {
    if (GetListMailIndex(id) < 0 || !client) return done(false);
    const auto take = [this, id, done](const std::optional<T_MailBox>& body, const std::string& answer) {
        const bool isOk = answer == DBClient::Ok;
        done(isOk);
        // Looked up after the callback, which may itself have changed the list.
        const int index = GetListMailIndex(id);
        // A mail already marked is not credited a second time.
        if (!isOk || index < 0 || list_mail[index].rewardIsGet) return;
        // SetMailOneReward reads the attachments from the detail, so a mail never opened needs it
        // filled in first.
        if (!list_mail[index].infoIsOk && body && body->ID == id) MailBoxToDetail(*body);
        SetMailOneReward(index);
    };
    Request(&DBClient::ReadMailBody, take, id, true);
}

void PD_Mail::SetMailOneReward(int index) {
    std::vector<BoxClipInfo> rewards;
    for (const auto& [kind, id, count] : list_mail[index].detail.reward) {
        // An id that int16_t cannot hold is skipped; 40000 would otherwise turn into -25536.
        if (std::in_range<int16_t>(id)) rewards.push_back({RewardKindOf(kind), static_cast<int16_t>(id), count});
    }
    pManager->LocalDataAdd(rewards);
    SetMailOneToSave(index);
}

void PD_Mail::SetMailOneToSave(int index) {
    if (HasIndex(list_mail, index)) list_mail[index].rewardIsGet = true;
    SaveMailToLocal();
}

bool PD_Mail::DeleteMailOne(int index) {
    // A mail that is not yet taken stays, and the caller gets false.
    const bool isTaken = HasIndex(list_mail, index) && list_mail[index].rewardIsGet;
    if (isTaken) list_mail.erase(list_mail.begin() + index);
    SaveMailToLocal();
    return isTaken;
}

void PD_Mail::SaveMailToLocal() const {
    // Saving earlier, for instance when destroyed before the first list, would overwrite the
    // stored mails with nothing.
    if (!isBuilt) return;
    std::string text;
    size_t count = 0;
    for (const MailInfo& mail : list_mail) {
        if (!mail.rewardIsGet) continue;
        text += StoredEntry(mail);
        // Leaving here spares the tenth entry its separator. A shorter list ends in '|', and the
        // parser refuses an empty entry.
        if (++count == MostStored) break;
        text += '|';
    }
    Prefs::SetString(MAIL, text);
}

}  // namespace PlayerData
