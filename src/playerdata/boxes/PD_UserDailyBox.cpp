#include "playerdata/boxes/PD_UserDailyBox.h"

#include "backend/DBClient.h"
#include "data/config/InGameConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/storage/DataFolder.h"
#include "playerdata/StoredText.h"
#include "services/Analytics_Zarn.h"

namespace PlayerData {

namespace {

constexpr uint8_t MatchBox = 0;
// The lottery of each box's ad bonus.
constexpr std::array<uint8_t, 5> BonusLotteries{8, 8, 9, 9, 10};

std::string FileText(const UserDailyBox& record) {
    return Format("{0}\n{1}\n{2}\n{3}\n{4}\n", Join(record.mDailiBoxs, ","), record.mDailiOpend, record.dT.ToString(),
                  record.gotBoxSum, record.openBoxSum);
}

UserDailyBox ParseFile(std::string_view text) {
    const std::vector<std::string> lines = StoredText::EndedLines(text);
    if (lines.size() < 5) throw FormatError{"cut short"};
    UserDailyBox record;
    if (!lines[0].empty()) {
        for (const std::string& kind : Split(lines[0], ',')) record.mDailiBoxs.push_back(Parse<uint8_t>(kind));
    }
    record.mDailiOpend = Parse<uint8_t>(lines[1]);
    record.dT = DateTime::Parse(lines[2]);
    record.gotBoxSum = Parse<int32_t>(lines[3]);
    record.openBoxSum = Parse<int32_t>(lines[4]);
    if (record.mDailiOpend > record.mDailiBoxs.size()) throw FormatError{"more boxes opened than held"};
    return record;
}

}  // namespace

DEFINE_COMPONENT(PD_UserDailyBox)

Ref<PD_UserDailyBox> PD_UserDailyBox::Instance() {
    return Scene::FindOrCreate<PD_UserDailyBox>("PD_UserDailyBox");
}

Event<int>& PD_UserDailyBox::OnDailiBoxAwardEvent() {
    static AppStatic<Event<int>> event;
    return *event;
}

void PD_UserDailyBox::OnCreate() {
    Base::OnCreate();
    if (!DataFolder::Exists(FileName)) SaveLocal();
    StartRoutine(IsNeedReload());
    PD_Net::OnRelinked().Add(this, &PD_UserDailyBox::OnRelinked);
}

void PD_UserDailyBox::OnStep() {
    Base::OnStep();
    if (developerKeys) ReadDeveloperKeys();
}

Routine PD_UserDailyBox::IsNeedReload() {
    while (true) {
        co_await Seconds{1};
        if (!UserDailyBox::isSameDayHandler(userData)) isLoaded = false;
    }
}

void PD_UserDailyBox::ReadDeveloperKeys() {
    if (!Input::KeyWentDown(Key::B)) return;
    const UserDailiBoxCallBack log{this, [this](const auto&, const auto&, const std::string& result) {
                                       Log::Info("{}\n{}", result, userData.ToString());
                                   }};
    if (Input::IsKeyHeld(Key::C)) CheckDailiBoxData({}, log, true);
    if (Input::IsKeyHeld(Key::D)) AddDailiBox({}, MatchBox, log);
}

void PD_UserDailyBox::CheckDailiBoxData(const std::string& account, UserDailiBoxCallBack done, bool forceLoad) {
    if (isLoaded && !forceLoad) return done(account, userData, Result::Ok);
    if (!client) {
        LoadLocal();
        return answers.Answer(done, account, userData, Result::Ok);
    }
    const auto take = [this, account, done](const std::optional<UserDailyBox>& record) {
        isLoaded = true;
        if (record) userData = *record;
        answers.Answer(done, account, userData, record ? Result::Ok : Result::Faild);
    };
    Request(&DBClient::CheckDailiBox, take, Bytes{0});
}

void PD_UserDailyBox::AddDailiBox(const std::string& account, uint8_t box, UserDailiBoxCallBack done) {
    const Bytes param{box};
    if (!client) {
        if (!isLoaded) LoadLocal();
        const std::string result = userData.AddBox(param);
        SaveLocal();
        return answers.Answer(done, account, userData, result);
    }
    const auto take = [this, account, param, done](const std::string& result) {
        if (result == Result::Ok) userData.AddBox(param);
        answers.Answer(done, account, userData, result);
    };
    Request(&DBClient::AddDailyBox, take, param);
}

void PD_UserDailyBox::OpenDailiBox(const std::string& account, UserDailiBoxCallBack done, bool viewAD) {
    Log::Info("OpenDailiBox");
    if (client) {
        const auto take = [this, account, done](const std::string& result) {
            if (result == Result::Ok) userData.OpenBox();
            Log::Info("OpenDailyBox:{}\r\n{}", result, userData.ToString());
            answers.Answer(done, account, userData, result);
        };
        // A claim that a dead link swallowed is claimed again once the player is signed in anew, unless the day's
        // boxes, read back first, count more opened today than before: then the first send opened the box, and its
        // answer was lost with the link.
        const auto reload = [this, account, done, before = userData](const std::function<void()>& resend,
                                                                     const std::function<void()>& unanswered) {
            const auto readBack = [this, account, done, before, resend, unanswered](const auto&, const auto&,
                                                                                    const std::string& loaded) {
                if (loaded != Result::Ok) return unanswered();
                const bool wasOpened =
                    userData.mDailiOpend > before.mDailiOpend && userData.dT.Date() == before.dT.Date();
                if (!wasOpened) return resend();
                Log::Info("OpenDailyBox: ok by the lost send\r\n{}", userData.ToString());
                answers.Answer(done, account, userData, std::string{Result::Ok});
            };
            CheckDailiBoxData(account, {this, readBack}, true);
        };
        return ChangeAgainAfterRelinks<std::string>(
            [param = Bytes{viewAD}](DBClient& db, auto reply) { db.OpenDailyBox(param, reply); }, take, reload);
    }
    if (!isLoaded) LoadLocal();
    const std::string result = userData.OpenBox();
    SaveLocal();
    answers.Push([account, done, result, record = userData] {
        if (result == Result::Ok) {
            OnDailiBoxAwardEvent()(record.mDailiOpend);
            Analytics_Zarn::Instance().PD_UserDailyBox_OnDailiBoxAwardEvent(record.mDailiOpend);
        }
        done(account, record, result);
    });
}

void PD_UserDailyBox::GetADBonus(int day, Callback<std::vector<BoxClipInfo>, std::string> done) {
    using Rewards = std::vector<BoxClipInfo>;
    if (!HasIndex(BonusLotteries, day)) return answers.Answer(done, Rewards{}, Result::Faild);
    if (!client) return answers.Answer(done, Rewards{BoxClipInfo::coin_1000}, Result::Ok);
    const auto take = [this, done](const std::optional<Rewards>& rewards, const std::string& result) {
        answers.Answer(done, rewards.value_or(Rewards{}), result);
    };
    Ask<std::optional<Rewards>, std::string>(
        [lottery = BonusLotteries[day]](DBClient& db, auto reply) { db.Lot(lottery, reply); }, take);
}

void PD_UserDailyBox::OnGameLevelEnd() {
    if (!InGameConfig::Config().DailiBox()) return;
    // Yesterday's full list must not cost a match that ran past midnight its box.
    if (!client && !isLoaded) LoadLocal();
    if (Count(userData.mDailiBoxs) < UserDailyBox::nDailiBox()) AddMatchBox();
}

void PD_UserDailyBox::AddMatchBox() {
    const auto retry = [this, before = userData](const auto&, const auto&, const std::string& result) {
        if (result == Result::Timeout) ConfirmMatchBox(before);
    };
    AddDailiBox({}, MatchBox, {this, retry});
}

// A box asked for in vain may have been added all the same, its answer lost: the day's boxes, read back, tell. It is
// asked for again only when they hold no more than before. A lost link is signed in anew first: a new link that has
// not signed in yet cannot say whose boxes it asks for, so a read-back over it tells nothing. When that sign-in fails,
// the box waits for the next one that succeeds, and so it does after a few read-backs that failed on a working link:
// one whose answer comes damaged fails at once, and would otherwise be asked again at every round trip.
void PD_UserDailyBox::ConfirmMatchBox(const UserDailyBox& before, int readsLeft) {
    const auto readBack = [this, before, readsLeft](const auto&, const auto&, const std::string& loaded) {
        if (loaded != Result::Ok) {
            if (readsLeft > 1) return ConfirmMatchBox(before, readsLeft - 1);
            Log::Warning("The day's boxes could not be read back; the match's box waits for the next sign-in");
            unconfirmedBox = before;
            return;
        }
        const bool wasAdded =
            userData.mDailiBoxs.size() > before.mDailiBoxs.size() && userData.dT.Date() == before.dT.Date();
        if (!wasAdded) AddMatchBox();
    };
    const auto whenSignedIn = [this, before, readBack](bool isLinked) {
        if (!client) return;
        if (!isLinked) {
            unconfirmedBox = before;
            return;
        }
        CheckDailiBoxData({}, {this, readBack}, true);
    };
    PD_Net::Instance()->Net_Relink({this, whenSignedIn});
}

void PD_UserDailyBox::OnRelinked() {
    if (const std::optional<UserDailyBox> before = std::exchange(unconfirmedBox, std::nullopt)) {
        ConfirmMatchBox(*before);
    }
}

void PD_UserDailyBox::UseServerData(bool value) {
    if (!SwitchPath(value)) return;
    if (std::exchange(isLoaded, false)) SaveLocal();
}

void PD_UserDailyBox::LoadLocal() {
    userData = {};
    ReadSaveFile(FileName, [this](std::string_view text) { userData = ParseFile(text); });
    userData.Check();
    isLoaded = true;
    SaveLocal();
}

void PD_UserDailyBox::SaveLocal() const {
    DataFolder::Write(FileName, FileText(userData));
}

}  // namespace PlayerData
