/*
 * Decides when a new ad load may start and gives up on loads that take too long. Nothing runs by
 * itself: the owner has to keep calling emitRequest, which first settles an overdue load. A
 * failure or time-out starts a wait of retryInterval; after maxretry of them in a row, requests
 * stop until resetRetryTimeout has passed since the last one. A success clears the count.
 */
#include "sdk/engage/AdRequestProxy.h"

#include <algorithm>
#include <exception>

#include "engine/core/AppStatic.h"
#include "engine/core/Time.h"
#include "sdk/engage/AdLog.h"
#include "sdk/engage/AdProvider.h"

namespace Zuv {

bool& AdLog::LOG_VERBOSE() {
    static AppStatic<bool> verbose;
    return *verbose;
}

// With initactive the start lies one interval back, so the first Check fires: interval 30 at time
// 100 stores 70, and 70 + 30 is already reached.
AdTimer::AdTimer(float interval, bool initactive)
    : m_time(initactive ? Time::SinceStart() - interval : Time::SinceStart()), m_interval(interval) {}

bool AdTimer::Check() {
    const float now = Time::SinceStart();
    if (now < m_time + m_interval) return false;
    m_time = now;
    return true;
}

AdDelayter::AdDelayter(float interval, std::function<void()> callback)
    : m_interval(interval), m_callback(std::move(callback)) {}

void AdDelayter::emit() {
    m_hasEmits = true;
    m_invokeTime = Time::SinceStart() + m_interval;
}

void AdDelayter::check() {
    if (!m_hasEmits || Time::SinceStart() < m_invokeTime) return;
    // Cleared before the callback runs, so that the callback may emit again.
    m_hasEmits = false;
    if (m_callback) m_callback();
}

// Low settings are raised: maxretry 1 becomes 3 and a reset time of 60 becomes 300. The time-out
// callback holds this, so the proxy must keep its address.
AdRequestProxy::AdRequestProxy(std::string label, std::function<void()> reqfunc, ProxyInitParams p)
    : maxretry(std::max(p.maxretry, 3)),
      retryInterval(std::max(3.0f, p.retryInterval)),
      loadTimeout(p.loadtimeout),
      resetRetryTimeout(std::max(p.retryResetTimeout, 300.0f)),
      m_loadOnPlay(p.loadOnPlay),
      m_label(std::move(label)),
      m_reqFunc(std::move(reqfunc)),
      m_timeoutDelayter(p.loadtimeout, [this] { OnTimeout(); }) {}

AdRequestProxy::AdRequestProxy(std::string label, std::function<void()> reqfunc, int maxretry, float retryInterval,
                               float loadtimeout, float retryResetTimeout)
    : AdRequestProxy(std::move(label), std::move(reqfunc),
                     ProxyInitParams{maxretry, retryInterval, loadtimeout, retryResetTimeout, true}) {}

void AdRequestProxy::emitRequest() {
    if (m_onload) {
        m_timeoutDelayter.check();
        if (m_onload) return;
    }
    if (!m_loadOnPlay && m_onPlay) return;
    const float now = Time::SinceStart();
    if (m_onFailedRetry) {
        if (m_retryTimes >= maxretry) {
            if (!m_onFailedRetryFreeze) {
                AdLog::Log("[ReqProxy]" + m_label + " - enterRetryFreeze:" + ToText(resetRetryTimeout));
                m_onFailedRetryFreeze = true;
            }
            // This only clears the count; the request itself goes out with a later call.
            if (now > m_onFailedTime + resetRetryTimeout) resetRetryStatus();
            return;
        }
        if (now < m_onFailedTime + retryInterval) return;
    }
    // Set before the request, because m_reqFunc may report its result before it returns.
    m_onload = true;
    m_timeoutDelayter.emit();
    if (!m_reqFunc) return;
    AdLog::Log("[ReqProxy]" + m_label + " - emitRequest retryTimes:" + std::to_string(m_retryTimes));
    try {
        m_reqFunc();
    } catch (const std::exception& e) {
        // After a throw the load still counts as in flight until its time-out turns it into a
        // failure.
        AdLog::Log(e.what());
    }
}

void AdRequestProxy::onReqSuccess() {
    AdLog::Log("[ReqProxy]" + m_label + " - onReqSuc");
    m_timeoutDelayter.cancel();
    m_onload = false;
    m_onFailedRetry = false;
    m_retryTimes = 0;
}

void AdRequestProxy::onReqFailure() {
    AdLog::Log("[ReqProxy]" + m_label + " - onReqFailure");
    // With no load in flight this is the late word of one whose time-out has already counted it.
    if (!m_onload) return;
    m_timeoutDelayter.cancel();
    OnTimeout();
}

void AdRequestProxy::OnTimeout() {
    m_onload = false;
    m_onFailedTime = Time::SinceStart();
    m_onFailedRetry = true;
    ++m_retryTimes;
}

void AdRequestProxy::resetRetryStatus() {
    m_retryTimes = 0;
    if (m_onFailedRetryFreeze) {
        AdLog::Log("[ReqProxy]" + m_label + " - exitRetryFreeze");
        m_onFailedRetryFreeze = false;
    }
    m_onFailedRetry = false;
}

}  // namespace Zuv
