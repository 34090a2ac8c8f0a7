/*
 * Runs rewarded videos from the click to the payout, keeps a record of those watched, and mutes
 * the voice chat while the game is in the background. WatchAD stores a wrapper around the caller's
 * callback; the ad module's finish event stores the outcome, and PayPending brings the two
 * together, after a relink if a hook for one is set. A successful watch is queued, then written to
 * the record file by OnStep, and only then counted by CanPresentThreeBoxAD. isLookAD ties the
 * halves together: while it is set, OnPause leaves the voice chat alone.
 */
#include "services/ZarnZuvManager.h"

#include "data/log/OutputLogV2.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/storage/DataFolder.h"
#include "sdk/engage/AdManager.h"
#include "services/AnalyticsHub.h"
#include "services/Analytics_Zarn.h"
#include "services/RateSetting.h"
#include "services/RecordNumber.h"

ADLogInfo::ADLogInfo(int eventType, ZarnADType type) : eventType(eventType), aDType(type), dt(DateTime::Now()) {}

// Parses what Serializa writes: a line starting "0,4," gives event 0 and dailyBox, followed by the
// time. Anything else throws FormatError, which LoadADLogInfo catches line by line.
ADLogInfo::ADLogInfo(std::string_view line) {
    const auto parts = Split(line, ',');
    if (parts.size() != 3) throw FormatError{"an ad record has three fields"};
    // An event of a kind that no watch books is kept, and counts for nothing.
    const auto event = ReadRecordNumber(parts[0]);
    // The bounds keep the cast below within the enumeration. They rest on placebonus being its
    // last name, so a name added after it must move the upper bound.
    const auto type = ReadRecordNumber(parts[1], 0, static_cast<int>(ZarnADType::placebonus));
    const auto when = DateTime::TryParse(Trim(parts[2]));
    if (!event || !type || !when) throw FormatError{"not an ad record: " + std::string{line}};
    eventType = *event;
    aDType = static_cast<ZarnADType>(*type);
    dt = *when;
}

// Field order must match the parsing constructor. The reward kind is stored as its number, so
// reordering ZarnADType would change the meaning of records already on disk.
std::string ADLogInfo::Serializa() const {
    return std::to_string(eventType) + "," + std::to_string(static_cast<int>(aDType)) + "," + dt.ToString();
}

ZarnZuvManager& ZarnZuvManager::Instance() {
    const Ref<ZarnZuvManager> made = instance();
    if (!made->inited) made->Init();
    return *made;
}

Event<std::optional<Zuv::AdFinishResult>, bool>& ZarnZuvManager::OnVideoADFinishEvent() {
    static AppStatic<Event<std::optional<Zuv::AdFinishResult>, bool>> event;
    return *event;
}

ZarnZuvManager::VoiceChat& ZarnZuvManager::Voice() {
    static AppStatic<VoiceChat> voice;
    return *voice;
}

std::function<int()>& ZarnZuvManager::ThreeBoxRoll() {
    static AppStatic<std::function<int()>> roll;
    // An empty function is replaced on each call, so another roll can be put in through the
    // reference, and clearing it brings this one back.
    if (!*roll)
        *roll = [] {
            Random::Seed(static_cast<uint64_t>(DateTime::Now().Millisecond()));
            return Random::Range(0, 100);
        };
    return *roll;
}

void ZarnZuvManager::Init() {
    // Set before anything else, so a call of Instance made while Init is still running does not
    // start it again.
    inited = true;
    const Ref<Zuv::AdManager> ads = Zuv::AdManager::instance();
    // The manager listens and reads its record before the ad module starts: a module that fails to start is an error
    // of its own, and a later start of it (the ad module's own Init) still reaches the screens that wait here.
    ads->EventVideoFinish.Add(this, &ZarnZuvManager::Instance_EventVideoFinish);
    ads->EventVideoShowing.Add(this, &ZarnZuvManager::Instance_EventVideoShowing);
    // Gives LoadLoading a time to measure from if a resume arrives before any pause.
    noAD_BackGround = DateTime::Now();
    LoadADLogInfo();
    // The hub starts its services once a run: in the game the event catalogue has asked first, and this changes
    // nothing; where the ad glue comes first, it starts them.
    AnalyticsHub::Instance().InitSDKs({});
    Log::Guarded("Starting the ad module", [ads] { ads->Init(); });
}

bool ZarnZuvManager::isVideoReady() {
    return Zuv::AdManager::instance()->IsVideoReady();
}

void ZarnZuvManager::WatchAD(AdCallback done, ZarnADType type) {
    Analytics_Zarn& analytics = Analytics_Zarn::Instance();
    analytics.Analytics_ClickADBtn(type);
    // Runs once the outcome is known. The record is queued first, then analytics, the caller and
    // finally the general listeners hear of it. Only a ready, successful video is recorded, as
    // event 0, the kind that CanPresentThreeBoxAD counts.
    Pending wrapper = [this, type, done](const std::optional<Zuv::AdFinishResult>& result, bool isReady) {
        if (result && isReady && result->IsSuccess) {
            OutputLogV2::WriteLog("写入广告记录");
            todoADLogList.emplace_back(0, type);
        }
        Analytics_Zarn::Instance().Analytics_ADFinishState(result, isReady);
        done(result, isReady);
        OnVideoADFinishEvent()(result, isReady);
    };
    OutputLogV2::WriteLog("准备播放广告");
    // The show may end inside the request, so the wrapper waits before it is made; a refused request leaves the
    // video that is already showing with its own caller.
    Pending earlier = std::exchange(act_WatchDoneADCallBack, wrapper);
    // An outcome still held for the earlier caller is not this video's; it is the earlier one's again on a refusal.
    std::optional<Zuv::AdFinishResult> earlierOutcome = std::exchange(result, std::nullopt);
    const bool wasLooking = std::exchange(isLookAD, true);
    const Ref<Zuv::AdManager> ads = Zuv::AdManager::instance();
    bool started = ads->IsVideoReady();
    if (started) started = ads->ShowVideoWithExtraInfo().Success;
    if (!started) {
        // The slot is still full unless the finish event already ran inside the request and
        // emptied it; only a full slot is handed back to the earlier caller.
        if (act_WatchDoneADCallBack) {
            act_WatchDoneADCallBack = std::move(earlier);
            result = std::move(earlierOutcome);
        }
        // Stays set only when an earlier video was already playing and its caller is waiting
        // again.
        isLookAD = wasLooking && act_WatchDoneADCallBack != nullptr;
        wrapper(std::nullopt, false);
    }
    analytics.Analytics_AD(type);
}

void ZarnZuvManager::Instance_EventVideoFinish(const Zuv::AdFinishResult& result) {
    OutputLogV2::WriteLog("广告显示完毕");
    // Cleared even when nobody waits for the outcome, since OnPause would otherwise go on ignoring
    // pauses.
    isLookAD = false;
    if (!act_WatchDoneADCallBack) return;
    // One video, one outcome: a network that reports the end again while the first report waits for the link is not
    // heard, whatever it says now.
    if (this->result) {
        Log::Info("the video's end came again while its outcome waits for the link: {} {}", result.AdType,
                  result.IsSuccess ? "True" : "False");
        return;
    }
    this->result = result;
    // The screen reports the reward to the backend, and the link may have gone quiet while the video played: it is
    // mended first, and the outcome follows once it is back.
    if (Relinks().relink) {
        reLinkCount = 0;
        return AskRelink();
    }
    PayPending();
}

void ZarnZuvManager::PayPending() {
    // Both members are emptied before the callback runs, so the callback can ask for another video
    // without its new wrapper or outcome being overwritten here.
    Pending pending = std::exchange(act_WatchDoneADCallBack, nullptr);
    const std::optional<Zuv::AdFinishResult> outcome = std::exchange(result, std::nullopt);
    if (!pending) return;
    pending(outcome, true);
    OutputLogV2::WriteLog("广告回调触发完毕");
}

void ZarnZuvManager::Instance_EventVideoShowing(const std::string& adType) {
    Analytics_Zarn::Instance().Analytics_AdVideoShowing(adType);
}

void ZarnZuvManager::ResetADStatus() {
    Zuv::AdManager::instance()->ResetADStatus();
}

void ZarnZuvManager::LoadADLogInfo() {
    doneADLogList.clear();
    if (!DataFolder::Exists(RecordFile)) DataFolder::Write(RecordFile, "");
    const auto text = DataFolder::Read(RecordFile);
    if (!text) return;
    std::string summary;
    for (const auto& line : Split(*text, '\n')) {
        const std::string_view trimmed = Trim(line);
        // Reading ends at the first blank line, normally the one after the last newline. A
        // malformed line is merely skipped, and those after it still load.
        if (trimmed.empty()) break;
        try {
            doneADLogList.emplace_back(trimmed);
            summary += std::string{trimmed} + "\r\n";
        } catch (const FormatError& e) {
            Log::Warning("{} skipped: {}", RecordFile, e.what());
        }
    }
    Log::Info("{}\r\n{}", doneADLogList.size(), summary);
}

bool ZarnZuvManager::SaveADLogInfo(const ADLogInfo& info) {
    return DataFolder::Append(RecordFile, info.Serializa() + "\n");
}

// Writes at most one record a step, oldest first. A record joins doneADLogList only after it is on
// disk, so a failed write leaves it at the front of the queue.
void ZarnZuvManager::ProcessADLogInfoList() {
    if (todoADLogList.empty()) return;
    const ADLogInfo& first = todoADLogList.front();
    Log::Info("处理广告记录：{}", first.Serializa());
    if (!SaveADLogInfo(first)) return;  // Tried again next frame.
    // The copy has to come before the pop, because first refers to the element in the queue.
    doneADLogList.push_back(first);
    todoADLogList.pop_front();
}

// "24,50,20" gives a window of 24 hours and the rates 50 and 20. Read never yields an empty list
// of rates, which CanPresentThreeBoxAD relies on. DefaultThreeBox must itself be readable, or the
// fallback would call itself without end.
void ZarnZuvManager::LoadThreeBoxConfig(std::string_view setting) {
    const std::optional<RateSetting> read = RateSetting::Read(setting);
    if (!read) {
        Log::Warning("three-box setting \"{}\" is not hours and rates; the default applies", setting);
        return LoadThreeBoxConfig(DefaultThreeBox);
    }
    const double hours = read->hours;
    std::vector<float> rates = read->rates;
    threeBoxSplitHours = hours;
    threeBoxRate = std::move(rates);
    std::string line = "tb Config:" + std::string{setting} + "\ntb dt:" + ToText(hours) + "\ntb array[" +
                       std::to_string(threeBoxRate.size()) + "]";
    for (const float rate : threeBoxRate) line += "\n" + ToText(rate);
    Log::Info("{}", line);
}

// Bit n of the mask admits the reward kind numbered n: 16 admits only dailyBox, number 4, and -1
// admits every kind. A record made exactly at from is included.
std::vector<ADLogInfo> ZarnZuvManager::SplitADLogInfo(DateTime from, const std::vector<int>& eventTypes,
                                                      int mask) const {
    std::vector<ADLogInfo> found;
    for (const auto& info : doneADLogList) {
        const bool typed = std::ranges::find(eventTypes, info.eventType) != eventTypes.end();
        const auto bit = static_cast<uint32_t>(1) << (static_cast<int>(info.aDType) % 32);
        if (typed && (static_cast<uint32_t>(mask) & bit) != 0 && info.dt >= from) found.push_back(info);
    }
    return found;
}

bool ZarnZuvManager::CanPresentThreeBoxAD(std::string_view setting) {
    LoadThreeBoxConfig(setting);
    const DateTime from = DateTime::Now().AddHours(-threeBoxSplitHours);
    const auto recent = SplitADLogInfo(from, {0}, -1);
    std::string line = "_adList:" + std::to_string(recent.size());
    for (const auto& info : recent) line += "\n" + info.Serializa();
    // The number of recent watches picks the rate, and counts past the end use the last one. With
    // "24,50,20", no watches give 50, while one or three give 20. The subtraction needs at least
    // one rate.
    const size_t index = std::min(recent.size(), threeBoxRate.size() - 1);
    const auto roll = static_cast<float>(ThreeBoxRoll()());
    const float threshold = threeBoxRate[index];
    line += "\nroll:" + ToText(roll) + ", threshold:" + ToText(threshold);
    Log::Info("{}", line);
    // The comparison is strict: at a rate of 50 a roll of 49 offers the video and a roll of 50
    // does not.
    return threshold > roll;
}

// True once at least waitTime seconds lie between the two times; exactly waitTime is enough.
bool ZarnZuvManager::CheckBack(DateTime start, DateTime end) const {
    OutputLogV2::WriteLog("start:" + start.ToString("HH:mm:ss") + "end:" + end.ToString("HH:mm:ss"));
    OutputLogV2::WriteLog("time:" + std::to_string(start.Second() - end.Second()));
    return !(waitTime > (end - start).TotalSeconds());
}

void ZarnZuvManager::OnStep() {
    ProcessADLogInfoList();
}

// A getter that is not set leaves its remembered value unchanged.
void ZarnZuvManager::RememberVoice() {
    const VoiceChat& voice = Voice();
    if (voice.getMicrophoneMute) isPlayerMicrophoneFalse = voice.getMicrophoneMute();
    if (voice.getSpeakerMute) isPlayerSpeakerFalse = voice.getSpeakerMute();
}

void ZarnZuvManager::RestoreVoice() {
    const VoiceChat& voice = Voice();
    if (voice.setMicrophoneMute) voice.setMicrophoneMute(isPlayerMicrophoneFalse);
    if (voice.setSpeakerMute) voice.setSpeakerMute(isPlayerSpeakerFalse);
}

void ZarnZuvManager::OnPause(bool paused) {
    const VoiceChat& voice = Voice();
    // A playing video can pause the game too. That is not the player leaving, so nothing is muted,
    // remembered or timed.
    if (isLookAD) {
        OutputLogV2::WriteLog(paused ? "开始看广告" : "结束看广告");
        return;
    }
    if (paused) {
        noAD_BackGround = DateTime::Now();
        // Must come before the mutes below, or the player's own choices would be remembered as
        // muted.
        RememberVoice();
        if (voice.setSpeakerMute) voice.setSpeakerMute(true);
        if (voice.setMicrophoneMute) voice.setMicrophoneMute(true);
        return;
    }
    // Without an inMatch hook the game counts as outside a match. The return time has to be set
    // before LoadLoading, which compares it with the time of the pause.
    if (!voice.inMatch || !voice.inMatch()) {
        noAD_ComeBack = DateTime::Now();
        LoadLoading();
    }
    RestoreVoice();
}

void ZarnZuvManager::LoadLoading() {
    // Exactly 10 seconds away is not enough; the hook is called only beyond that.
    if ((noAD_ComeBack - noAD_BackGround).TotalSeconds() > 10 && Voice().showToStart) Voice().showToStart();
}

void ZarnZuvManager::OnFocus(bool focused) {
    const VoiceChat& voice = Voice();
    if (!voice.inMatch || !voice.inMatch()) return;
    // Losing the focus quiets the chat; regaining it gives back the player's own choices.
    if (focused) return RestoreVoice();
    RememberVoice();
    if (voice.setSpeakerMute) voice.setSpeakerMute(true);
    if (voice.setMicrophoneMute) voice.setMicrophoneMute(true);
}

ZarnZuvManager::Reconnect& ZarnZuvManager::Relinks() {
    static AppStatic<Reconnect> hooks;
    return *hooks;
}

// Answers one attempt. After a video's end AskRelink counts 1, and failures raise that to 2 and
// then 3; the third failure opens the dialog and resets the count. The outcome and its caller stay
// held, so a later success can still pay them.
void ZarnZuvManager::ReLink(bool isDone) {
    OutputLogV2::WriteLog(std::string{"返回重连结果："} + (isDone ? "True" : "False"));
    if (isDone) {
        reLinkCount = 0;
        OutputLogV2::WriteLog("重连成功，开始发放奖励");
        // A link can come back with no video outcome waiting, and then there is nothing to pay.
        if (result) PayPending();
        return;
    }
    if (reLinkCount > 2) {
        OutputLogV2::WriteLog("重连失败");
        if (Relinks().openDialog) Relinks().openDialog();
        reLinkCount = 0;
        return;
    }
    AskRelink();
}

void ZarnZuvManager::AskRelink() {
    // Counted before the hook is called, because the hook may answer at once and ReLink reads the
    // count.
    ++reLinkCount;
    const Ref<ZarnZuvManager> self{this};
    if (Relinks().relink) {
        Relinks().relink([self](bool done) {
            if (self) self->ReLink(done);
        });
    }
    OutputLogV2::WriteLog("开始第" + std::to_string(reLinkCount) + "次重连");
}

DEFINE_COMPONENT(ZarnZuvManager)
