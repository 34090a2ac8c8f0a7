/*
 * Walks a list of permissions in a routine, asking for each missing one at most twice, and hands
 * one result to the caller. CheakAndGetPre stores the callback and starts the routine; each
 * request fills a shared Answer, which the routine polls between frames; Finish delivers the
 * result. `isPer` marks a running sequence and guards against a second start.
 */
#include "sdk/core/Zarn_AndroidPermission.h"

#include <atomic>

#include "sdk/core/ZuvFramework.h"
#include "sdk/core/bridge/ZuvNative.h"

DEFINE_COMPONENT(Zarn_AndroidPermission)

namespace {

using namespace Zuv::ZuvNativeAndroid;

// Filled on the thread that reports the result; read by the routine each frame.
struct Answer {
    std::atomic<bool> done = false;
    std::atomic<int32_t> status = 0;
};

// Keeps the first status. No status at all counts as a refusal, so that the sequence goes on.
PermissionCallback Into(const std::shared_ptr<Answer>& answer) {
    return [answer](const std::vector<std::string>&, const std::vector<AndroidPermissionStatus>& statuses) {
        answer->status = statuses.empty() ? static_cast<int32_t>(AndroidPermissionStatus::Denied)
                                          : static_cast<int32_t>(statuses.front());
        // Stored after the status, so that a routine which sees `done` also sees the status that
        // came with it.
        answer->done = true;
    };
}

std::string StatusName(int32_t status) {
    return EnumName(static_cast<AndroidPermissionStatus>(status));
}

constexpr int32_t Granted = 0;

}  // namespace

Zarn_AndroidPermission::Zarn_AndroidPermission()
    : perString{AndroidRuntimePermission::READ_PHONE_STATE, AndroidRuntimePermission::READ_EXTERNAL_STORAGE,
                AndroidRuntimePermission::WRITE_EXTERNAL_STORAGE, "android.permission.RECORD_AUDIO"},
      perInfo{"需要读取手机信息进行数据统计", "需要将游戏进度和设置保存到手机", "需要将游戏进度和设置保存到手机",
              "需要使用麦克风在游戏中实时通话"} {}

std::function<std::vector<std::string>()>& Zarn_AndroidPermission::RationaleTexts() {
    static AppStatic<std::function<std::vector<std::string>()>> texts;
    return *texts;
}

void Zarn_AndroidPermission::OnCreate() {
    // The texts set by the constructor stay in use when no provider is wired.
    if (const auto& texts = RationaleTexts()) perInfo = texts();
}

void Zarn_AndroidPermission::CheakAndGetPre(Callback<std::string> callback) {
    if (!isSupport()) {
        Log::Warning("ZuvNativeAndroid.isNotSupport");
        isPer = false;
        callback("notsupport");
        return;
    }
    if (isPer) return;
    OnPerBack = std::move(callback);
    isPer = true;
    StartRoutine("CheakPerDelay", CheakPerDelay(static_cast<int>(perString.size())));
}

Routine Zarn_AndroidPermission::CheakPerDelay(int count) {
    for (int p = 0; p < count; ++p) {
        const std::string permission = perString.at(p);
        auto answer = std::make_shared<Answer>();
        // Captures the variable by reference, so once `answer` is replaced below, the same check
        // waits on the new one.
        const auto answered = [&answer] { return answer->done.load(); };
        answer->status = checkPermission(permission);
        Zuv::ZuvFramework::Log("checkPermission start: " + permission + " - " + StatusName(answer->status));
        if (answer->status == Granted) continue;

        requestPermission({permission}, Into(answer));
        co_await Until(answered);
        Zuv::ZuvFramework::Log("checkPermission 1: " + permission + " - " + StatusName(answer->status));
        if (answer->status != Granted) {
            const int32_t refused = answer->status;
            // The old answer is already done and would end the second wait at once. The new one
            // starts from the refused status and is shared with the callback, which keeps it
            // alive.
            answer = std::make_shared<Answer>();
            answer->status = refused;
            const std::string reason = p < std::ssize(perInfo) ? perInfo[p] : "";
            requestPermissionRational(permission, reason, Into(answer));
        }
        // Already true when the first request was granted, since `answer` was not replaced.
        co_await Until(answered);
        Zuv::ZuvFramework::Log("checkPermission 2: " + permission + " - " + StatusName(answer->status));
        if (answer->status != Granted) {
            Finish("fail");
            co_await NextFrame{};
            if (!isPer) StopAllRoutines();
            co_return;
        }
    }
    Finish("ok");
    co_await NextFrame{};
    // A sequence started since, from the answer or in this frame, runs on to its own answer.
    if (!isPer) StopAllRoutines();
}

void Zarn_AndroidPermission::Finish(const std::string& result) {
    // The callback is moved out and the flag cleared before the call, so that the callback may
    // start a new sequence. Clearing them afterwards would wipe out that new start.
    const auto callback = std::exchange(OnPerBack, {});
    isPer = false;
    callback(result);
}
