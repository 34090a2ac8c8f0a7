#pragma once

// The game's one road to rewarded videos. A reward screen asks whether a video is ready, calls WatchAD with its
// callback and reward kind, and grants the reward itself when the outcome is a success. The manager books every
// successful watch in "ADRecord.txt", derives the free three-box offer from that record, and keeps the match's voice
// chat quiet while the app is away.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "sdk/core/Singleton.h"
#include "sdk/engage/AdFinishResult.h"
#include "services/ZarnADType.h"

// One booked ad event: "0,7,2026-12-24 18:30:00".
struct ADLogInfo {
    ADLogInfo(int eventType, ZarnADType type);
    // Throws FormatError for a line that is not a record.
    explicit ADLogInfo(std::string_view line);
    std::string Serializa() const;

    int eventType = 0;  // 0: a rewarded video watched to success.
    ZarnADType aDType = ZarnADType::购买宝箱;
    DateTime dt;
};

class ZarnZuvManager : public Zuv::SingletonComponentClass<ZarnZuvManager> {
public:
    // The outcome, if a video was shown, and whether one was ready.
    using AdCallback = Callback<std::optional<Zuv::AdFinishResult>, bool>;

    static constexpr std::string_view RecordFile = "ADRecord.txt";
    static constexpr std::string_view DefaultThreeBox = "48,80,60,40,20,0";

    // Made and started on first use.
    static ZarnZuvManager& Instance();
    // After every attempt, following the caller's own callback.
    static Event<std::optional<Zuv::AdFinishResult>, bool>& OnVideoADFinishEvent();

    // What the app wires in from the match's voice chat; all empty outside a match.
    struct VoiceChat {
        std::function<bool()> inMatch;
        std::function<bool()> getMicrophoneMute, getSpeakerMute;
        std::function<void(bool)> setMicrophoneMute, setSpeakerMute;
        // The reconnect dialog's prompt to go back to the start, when the scene has one.
        std::function<void()> showToStart;
    };
    static VoiceChat& Voice();

    // The profile's reconnection and the reconnect dialog, which live above this layer.
    struct Reconnect {
        std::function<void(std::function<void(bool)>)> relink;  // Answers whether the link is back.
        std::function<void()> openDialog;
    };
    static Reconnect& Relinks();

    // The completion of the reconnection that a finished video starts: once the link is back the outcome reaches the
    // caller; a failed try starts another, and after three the reconnect dialog opens with the outcome still held.
    void ReLink(bool isDone);
    int RelinkAttempts() const { return reLinkCount; }

    bool isVideoReady();
    bool IsVideoReady() { return isVideoReady(); }
    void WatchAD(AdCallback done, ZarnADType type);
    void ResetADStatus();

    // The three-box offer, from the setting "hours,rate,rate,...": presented when the rate at the number of watches
    // inside the window (the last rate past the end) beats a roll of 0 to 99.
    bool CanPresentThreeBoxAD(std::string_view setting = DefaultThreeBox);
    void LoadThreeBoxConfig(std::string_view setting);
    std::vector<ADLogInfo> SplitADLogInfo(DateTime from, const std::vector<int>& eventTypes, int mask) const;
    // Replaceable by tests: a whole number from 0 to 99.
    static std::function<int()>& ThreeBoxRoll();

    bool CheckBack(DateTime start, DateTime end) const;

    const std::vector<ADLogInfo>& Booked() const { return doneADLogList; }
    size_t Queued() const { return todoADLogList.size(); }
    bool IsLookingAtAd() const { return isLookAD; }
    double threeBoxSplitHours = 48;
    std::vector<float> threeBoxRate{80, 60, 40, 20, 0};
    float waitTime = 15;

    COMPONENT(ZarnZuvManager, Zuv::SingletonComponentClass<ZarnZuvManager>)

protected:
    void OnStep() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;

private:
    using Pending = std::function<void(const std::optional<Zuv::AdFinishResult>&, bool)>;

    void Init();
    void LoadADLogInfo();
    bool SaveADLogInfo(const ADLogInfo& info);
    void ProcessADLogInfoList();
    void Instance_EventVideoFinish(const Zuv::AdFinishResult& result);
    void PayPending();
    void AskRelink();
    void Instance_EventVideoShowing(const std::string& adType);
    void LoadLoading();
    void RememberVoice();
    void RestoreVoice();

    bool inited = false;
    std::vector<ADLogInfo> doneADLogList;
    std::deque<ADLogInfo> todoADLogList;
    // The wrapped callback of the video that is showing; taken by its outcome, so a reward is paid once.
    Pending act_WatchDoneADCallBack;
    // The finished video's outcome, held while the link is mended and given up with the callback.
    std::optional<Zuv::AdFinishResult> result;
    int reLinkCount = 0;
    bool isLookAD = false;
    bool isPlayerMicrophoneFalse = false;
    bool isPlayerSpeakerFalse = false;
    DateTime noAD_BackGround;
    DateTime noAD_ComeBack;
};
