#pragma once

// Decides whether an adapter's "load an ad" request really goes out: one load in flight, a load time-out, a wait
// after each failure, a freeze after a run of failures, and optionally no loading while a video plays. Game time;
// main thread.

#include <functional>
#include <string>

namespace Zuv {

// A one-shot time-out that its owner polls.
class AdDelayter {
public:
    AdDelayter(float interval, std::function<void()> callback);
    void emit();
    void check();
    void cancel() { m_hasEmits = false; }
    bool Armed() const { return m_hasEmits; }

private:
    float m_invokeTime = 0;
    float m_interval = 30;
    bool m_hasEmits = false;
    std::function<void()> m_callback;
};

class AdRequestProxy {
public:
    struct ProxyInitParams {
        int maxretry = 3;
        float retryInterval = 15;
        float loadtimeout = 20;
        float retryResetTimeout = 600;
        bool loadOnPlay = true;
    };

    AdRequestProxy(std::string label, std::function<void()> reqfunc, ProxyInitParams p);
    AdRequestProxy(std::string label, std::function<void()> reqfunc, int maxretry, float retryInterval,
                   float loadtimeout, float retryResetTimeout);
    AdRequestProxy(const AdRequestProxy&) = delete;
    AdRequestProxy& operator=(const AdRequestProxy&) = delete;

    void emitRequest();
    void onReqSuccess();
    void onReqFailure();
    void onPlayStart() { m_onPlay = true; }
    void onPlayFinished() { m_onPlay = false; }
    bool isOnLoad() const { return m_onload; }
    void resetRetryStatus();

    int maxretry;
    float retryInterval;
    float loadTimeout;
    float resetRetryTimeout;
    int RetryTimes() const { return m_retryTimes; }

private:
    void OnTimeout();

    bool m_loadOnPlay;
    bool m_onload = false;
    bool m_onPlay = false;
    int m_retryTimes = 0;
    bool m_onFailedRetry = false;
    bool m_onFailedRetryFreeze = false;
    float m_onFailedTime = 0;
    std::string m_label = "none";
    std::function<void()> m_reqFunc;
    AdDelayter m_timeoutDelayter;
};

}  // namespace Zuv
