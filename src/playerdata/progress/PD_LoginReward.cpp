/*
 * Loads the reward book, then loads and claims days in two login calendars, with local files or
 * the backend as the source. Load, Claim and UpdateConfig are templates over the record type, and
 * Kind supplies whatever differs between the calendars. Locally the record itself judges a login
 * or claim and is saved when it accepts. With the backend, answers carry the record as bytes, and
 * a type byte tells which calendar they are for. Results reach the callers through the holder's
 * answers queue, except where a value at hand is answered at once.
 */
#include "playerdata/progress/PD_LoginReward.h"

#include "backend/DBClient.h"
#include "backend/PendingRequests.h"
#include "data/config/InGameConfig.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "services/Analytics_Zarn.h"

namespace PlayerData {

using UserLoginReward::LoginReward;
using UserLoginReward::LoginRewardBook;

DEFINE_COMPONENT(PD_LoginReward)

namespace {

using Result::Ok;

constexpr const char* BuiltInBook = "loginrewardbook";
constexpr const char* BookFile = "LoginRewardBook.xml";
constexpr const char* LogFile = "LrLogin.cfg.txt";
// Without this key, the built-in book replaces the stored one.
constexpr const char* BookInstalledKey = "update190731";

// What tells the two calendars apart.
template <class Record>
struct Kind;

// The type byte goes out with requests and is compared with the one in the answers, so the two
// specializations must differ in it. The member pointers let one template work on either
// configuration of the book.
template <>
struct Kind<UserLoginReward::FFDLoginReward> {
    static constexpr uint8_t loginType = 0;
    static constexpr const char* tag = "FFD";
    static constexpr const char* file = "FFDLoginReward.txt";
    static constexpr const char* configName = LoginRewardBook::CFG_FFD;
    static constexpr auto config = &LoginRewardBook::ffdRConfig;
    static constexpr auto applyEdition = &LoginRewardBook::SetFFDRewardByString;
};

template <>
struct Kind<UserLoginReward::TimeLoginReward> {
    static constexpr uint8_t loginType = 1;
    static constexpr const char* tag = "TLR";
    static constexpr const char* file = "TimeLoginReward.txt";
    static constexpr const char* configName = LoginRewardBook::CFG_TIMELR;
    static constexpr auto config = &LoginRewardBook::timeLrConfig;
    static constexpr auto applyEdition = &LoginRewardBook::SetTimeRewardByString;
};

std::string LogLine(std::string_view message) {
    return Format("[{0}] {1}\r\n", DateTime::Now().ToString(), message);
}

void WriteLog(const std::string& message) {
    Log::Info("{}", message);
    // Appends only to a file that exists. Reset creates it, so once it is deleted nothing is
    // logged to disk until the next Reset.
    if (DataFolder::Exists(LogFile)) DataFolder::Append(LogFile, LogLine(message));
}

void InstallBuiltInBook() {
    // The book is written before the key is set. If the program stops in between, the next Reset
    // finds no key and installs again.
    DataFolder::Write(BookFile, Resources::LoadText(BuiltInBook).value_or(""));
    // Only the presence of the key is tested, so the value 0 has no meaning of its own.
    Prefs::SetInt(BookInstalledKey, 0);
}

template <class Record>
void SaveDataToLocal(const Record& record) {
    const std::string text = record.Serializa();
    DataFolder::Write(Kind<Record>::file, text);
    Log::Info("Save LocalFile:{}\r\n{}", (DataFolder::Path() / Kind<Record>::file).string(), text);
}

template <class Record>
Record ReadLocal() {
    Record record;
    if (ReadSaveFile(Kind<Record>::file, [&](std::string_view text) { record.Deserializa(text); })) return record;
    // A record that cannot be read is replaced on disk by a fresh one. The fresh one is returned
    // too, because the failed parse may have filled part of the local variable.
    SaveDataToLocal(Record{});
    return {};
}

template <class Record>
void ApplyConfigAnswer(const std::string& answer) {
    LoginRewardBook& book = LoginRewardBook::Instance();
    // Nothing to change: the book keeps its present edition and switch.
    if (answer.empty() || answer == Ok) return;
    // These answers touch only the switch, and only "1" turns it on. A time-out therefore turns
    // the calendar off, while its version stays.
    if (answer == "0" || answer == "1" || answer == Result::Timeout) {
        (book.*Kind<Record>::config).enable = answer == "1";
        return;
    }
    // Other text is taken as a new edition. A malformed one is only logged, so the update still
    // runs on to its end.
    try {
        (book.*Kind<Record>::applyEdition)(answer);
    } catch (const FormatError& error) {
        Log::Warning("The backend's {} calendar is malformed: {}", Kind<Record>::tag, error.what());
    }
}

}  // namespace

template <class Record>
void PD_LoginReward::Calendar<Record>::Take(ByteView bytes) {
    const auto received = LoginReward::Deserialize<Record>(bytes);
    if (received) record = *received;
    // Bytes that give no record leave the old one in place but clear the load date. IsLoaded then
    // turns false and the next load asks the backend again.
    loadedAt = received ? DateTime::Now() : DateTime{};
}

Ref<PD_LoginReward> PD_LoginReward::Instance() {
    return Scene::FindOrCreate<PD_LoginReward>("PD_LoginReward");
}

void PD_LoginReward::Reset(Ref<DBClient> backend) {
    ProgressHolder::Reset(backend);
    // Emptied before the files are created below, so that a missing file starts from a fresh
    // record and not from the previous player's.
    firstDays = {};
    timeLimited = {};
    // Either sign is enough: no book on disk, or a book from before the key was introduced.
    if (!DataFolder::Exists(BookFile) || !Prefs::HasKey(BookInstalledKey)) InstallBuiltInBook();
    CreateIfMissing(Kind<FFDLoginReward>::file, firstDays.record.Serializa());
    CreateIfMissing(Kind<TimeLoginReward>::file, timeLimited.record.Serializa());
    CreateIfMissing(LogFile, LogLine("Creat File"));
}

void PD_LoginReward::LoadBook() {
    LoginRewardBook& book = LoginRewardBook::Instance();
    // The text handed in is ignored, as the book reads the file itself. Its ContentError is passed
    // on as the FormatError that readers of save files throw for bad content.
    const auto read = [&](std::string_view) {
        try {
            book.LoadXmlFile(BookFile);
        } catch (const ContentError& error) {
            throw FormatError{error.what()};
        }
    };
    if (ReadSaveFile(BookFile, read)) return;
    InstallBuiltInBook();
    // Loads straight from the built-in resource, so the book does not depend on the file just
    // written.
    book.LoadXml(XmlNode::Load(BuiltInBook));
}

template <class Record>
void PD_LoginReward::UpdateConfig(bool isSwitchedOn, std::function<void()> then) {
    auto& config = LoginRewardBook::Instance().*Kind<Record>::config;
    // A calendar that is switched off asks the backend nothing. With its version at 0, a later
    // request names version 0.
    if (!isSwitchedOn) {
        config.version = config.enable = 0;
        return then();
    }
    WriteLog(Format("LoadCFG:{0} {1} {2}", Kind<Record>::tag, config.version, config.enable));
    // The version tells the backend which edition is held: at version 5 the request is the
    // configuration's name followed by ",5".
    const std::string request = Format("{0},{1}", Kind<Record>::configName, config.version);
    // Again after a relink when the link went under it, as the next one would otherwise go into the broken link.
    AskAgainAfterRelinks<std::string>([request](DBClient& db, auto reply) { db.GetLoginAwardConfig(request, reply); },
                                      [then](std::string answer) {
                                          WriteLog(Format("UpdatedCFG:{0} {1}", Kind<Record>::tag, answer));
                                          ApplyConfigAnswer<Record>(answer);
                                          then();
                                      });
}

void PD_LoginReward::CheckUpdate(Callback<std::string> done, bool forceCheck) {
    // Once a check has finished, later calls answer without reading the book, unless forced.
    if (isLoadedCFG && !forceCheck) return done(Ok);
    LoadBook();
    const auto finish = [this, done] {
        isLoadedCFG = true;
        done(Ok);
    };
    if (!useServerData) return finish();

    // The updates run one after the other, and finish comes after the second, so the flag is set
    // only when both are done.
    UpdateConfig<FFDLoginReward>(InGameConfig::Config().FFDRewardEnable(), [this, finish] {
        const bool hasEvent = InGameConfig::Config().TLRewardEnable();
        UpdateConfig<TimeLoginReward>(hasEvent, [hasEvent, finish] {
            // By now both answers have been applied, so the file gets both calendars. With the
            // event off, its zeroed version and switch stay in memory and the file is left as it
            // was.
            if (hasEvent) DataFolder::Write(BookFile, LoginRewardBook::Instance().Convert2XML());
            finish();
        });
    });
}

template <class Record>
void PD_LoginReward::Load(std::function<void()> answer) {
    if (!useServerData) {
        Calendar<Record>& calendar = CalendarOf<Record>();
        calendar = {ReadLocal<Record>(), DateTime::Now()};
        // The check counts today's login and the record is saved only if it answers Ok. The caller
        // is answered either way.
        if (calendar.record.OnCheckState() == Ok) SaveDataToLocal(calendar.record);
        return answers.Push(answer);
    }
    WriteLog(Format("Begin Load {0}", Kind<Record>::tag));
    const auto onAnswer = [this, answer](std::optional<Bytes> payload, uint8_t loginType) {
        // Both calendars share the operation, so a late answer may be meant for the other one.
        if (payload && !payload->empty() && loginType == Kind<Record>::loginType) {
            Calendar<Record>& calendar = CalendarOf<Record>();
            // The first payload byte is not part of the record: from 9 bytes, Take gets 8. The
            // test for an empty payload above is what allows the cut.
            calendar.Take(ByteView{*payload}.subspan(1));
            WriteLog(Format("Loaded {0}:{1}", Kind<Record>::tag, calendar.record.ToString()));
        }
        answers.Push(answer);
    };
    Ask<std::optional<Bytes>, uint8_t>(
        [](DBClient& db, auto reply) { db.LoginAwardOnCheckState(reply, Kind<Record>::loginType); }, onAnswer);
}

template <class Record>
void PD_LoginReward::Claim(int day, ClaimCallback<Record> done, std::function<void()> onClaimed) {
    if (!useServerData) {
        Calendar<Record>& calendar = CalendarOf<Record>();
        GoodsBook::GoodsList goods;
        // The record itself decides whether the day can be claimed. On a refusal neither the file
        // nor the claim event is touched.
        const std::string status = calendar.record.OnGotReward(day, goods);
        if (status == Ok) {
            SaveDataToLocal(calendar.record);
            onClaimed();
        }
        // The record is passed by reference to the one in this holder, not as a copy.
        return answers.Answer(done, day, std::cref(calendar.record), status);
    }
    WriteLog(Format("Claim Reward {0}", Kind<Record>::tag));
    const auto onAnswer = [=, this](std::string status, std::optional<Bytes> bytes, uint8_t) {
        Calendar<Record>& calendar = CalendarOf<Record>();
        if (status == Ok) {
            // Should the bytes give no record, the claim still counts as Ok, but the calendar is
            // marked as not loaded.
            calendar.Take(bytes.value_or(Bytes{}));
            onClaimed();
        }
        WriteLog(Format("{0} Reward:{1}\r\n{2}", Kind<Record>::tag, status, calendar.record.ToString()));
        answers.Answer(done, day, std::cref(calendar.record), status);
    };
    // A claim lost with a dead link goes again once the player is signed in anew; the server grants a day once, and
    // refuses a resend whose first send it granted, its answer lost: the day then shows as claimed in its record.
    const auto onResentAnswer = [=, this](std::string status, std::optional<Bytes> bytes, uint8_t kind) {
        // Success and time-out need no second look. Another status may only mean that the first
        // send was granted, so the record is loaded afresh to find out.
        if (status == Ok || status == Result::Timeout) return onAnswer(status, bytes, kind);
        Load<Record>([=, this] {
            const Calendar<Record>& calendar = CalendarOf<Record>();
            // The day is still open, so the refusal was real and its own status is passed on.
            // Otherwise the claim ends like an accepted one, event included.
            if (!calendar.record.IsClaimed(day)) return answers.Answer(done, day, std::cref(calendar.record), status);
            onClaimed();
            WriteLog(
                Format("{0} Reward:{1} by the lost send\r\n{2}", Kind<Record>::tag, Ok, calendar.record.ToString()));
            answers.Answer(done, day, std::cref(calendar.record), std::string{Ok});
        });
    };
    // Both calendars claim through one operation, whose client hands every answer to the last claim sent. An answer
    // names its calendar, so one that a late answer to the other calendar's claim reaches goes on to that claim, and
    // this one waits out its own time-out: the client's watch ended with the answer.
    const auto send = [this, day](DBClient& db, const ClaimReply& reply) {
        // Stored before the request goes out, so that an answer arriving through the other
        // calendar's claim can find it. A resend replaces it.
        CalendarOf<Record>().claimReply = reply;
        // Shared by the route and the delayed time-out below, so that the time-out stays silent
        // once the claim has its answer.
        const auto isAnswered = std::make_shared<bool>(false);
        const int64_t sentAt = Clock::Milliseconds();
        const auto route = [this, reply, isAnswered, sentAt](std::string status, std::optional<Bytes> bytes,
                                                             uint8_t kind) {
            // A time-out is taken as this claim's own whatever its type byte says; other statuses
            // must name this calendar.
            if (status == Result::Timeout || kind == Kind<Record>::loginType) {
                *isAnswered = true;
                return reply(std::move(status), std::move(bytes), kind);
            }
            TakeOtherCalendarsClaim(status, bytes, kind);
            if (*isAnswered) return;
            // Counts from the moment of sending: with a time-out of 10000 ms and a stray answer
            // after 4000 ms, 6000 ms are left. The lower bound of 0 covers an answer that comes
            // after the full time.
            const int64_t leftMs = std::max<int64_t>(0, Operation::DefaultTimeoutMs - (Clock::Milliseconds() - sentAt));
            CallAfter(static_cast<float>(leftMs) / 1000.0f, [reply, isAnswered] {
                if (!std::exchange(*isAnswered, true)) reply(std::string{Result::Timeout}, std::nullopt, 0);
            });
        };
        db.GetLoginAward(day, {this, route}, Kind<Record>::loginType);
    };
    ClaimAgainAfterRelinks<std::string, std::optional<Bytes>, uint8_t>(send, onAnswer, onResentAnswer);
}

void PD_LoginReward::TakeOtherCalendarsClaim(const std::string& status, const std::optional<Bytes>& bytes,
                                             uint8_t kind) {
    // Chosen by the answer's type byte. An unknown byte, or a calendar that has sent no claim
    // since Reset, ends in the warning.
    const ClaimReply* reply = kind == Kind<FFDLoginReward>::loginType    ? &firstDays.claimReply
                              : kind == Kind<TimeLoginReward>::loginType ? &timeLimited.claimReply
                                                                         : nullptr;
    if (!reply || !*reply) return Log::Warning("A login reward's answer names no claim of calendar {}", int{kind});
    (*reply)(status, bytes, kind);
}

void PD_LoginReward::LoadFFDloginReward(Callback<const FFDLoginReward&> done, bool forceLoad) {
    // Reads the record when it is called, so after a load it shows the new one.
    const auto answer = [this, done] { done(firstDays.record); };
    if (firstDays.IsLoaded() && !forceLoad) return answer();
    Load<FFDLoginReward>(answer);
}

void PD_LoginReward::LoadTimeLoginReward(Callback<const TimeLoginReward&, const TimeLRConfig&, bool> done,
                                         bool forceLoad) {
    const TimeLRConfig& config = LoginRewardBook::Instance().timeLrConfig;
    // An event that is not running is answered at once with false, even for a forced load.
    if (!config.IsRunning()) return done(timeLimited.record, config, false);
    // The book may be read again before the answer comes: the answer shows the configuration as it is then.
    const auto answer = [this, done] {
        const TimeLRConfig& now = LoginRewardBook::Instance().timeLrConfig;
        // A record from version 3 does not belong to an event now at version 4, so the flag is
        // false even though the record was loaded today.
        done(timeLimited.record, now, timeLimited.IsLoaded() && timeLimited.record.version == now.version);
    };
    if (timeLimited.IsLoaded() && !forceLoad) return answer();
    Load<TimeLoginReward>(answer);
}

void PD_LoginReward::GotFFDLoginReward(int day, ClaimCallback<FFDLoginReward> done) {
    Claim<FFDLoginReward>(day, done, [this, day] {
        Analytics_Zarn& analytics = Analytics_Zarn::Instance();
        // The app event is sent only for claims through the backend, the award event below for
        // local ones as well.
        if (useServerData) analytics.Analytics_OnAppStartEvent({APPStartEvents::Login_GetReward});
        analytics.PD_LoginReward_OnFFDLoginAwardEvent(day);
    });
}

void PD_LoginReward::GotTimeLoginReward(int day, ClaimCallback<TimeLoginReward> done) {
    Claim<TimeLoginReward>(day, done, [this, day] {
        if (useServerData) onGotTLREvent(day, timeLimited.record);
    });
}

}  // namespace PlayerData
