#include "sdk/core/ZuvTimer.h"

#include "sdk/core/Singleton.h"

namespace Zuv::Core {

// Runs the timers' loops, so that they end with the app.
class ZuvTimerHost : public SingletonComponentClass<ZuvTimerHost> {
public:
    void Run(ZuvTimer& timer, std::shared_ptr<ZuvTimer::Token> token) { StartRoutine(Loop(&timer, std::move(token))); }

    COMPONENT(ZuvTimerHost, SingletonComponentClass<ZuvTimerHost>)

private:
    // A destroyed timer cancels its token first, so `timer` is only used while the token stands.
    static Routine Loop(ZuvTimer* timer, std::shared_ptr<ZuvTimer::Token> token) {
        for (int t = 0; t != timer->maxTimesValue; ++t) {
            co_await RealSeconds{timer->intervalMs / 1000.0};
            if (token->cancelled) co_return;
            timer->tick = t;
            timer->function(*timer);
            if (token->cancelled) co_return;
        }
    }
};

ZuvTimer::ZuvTimer(int interval, bool initexec, Function function, int maxTimes)
    : intervalMs(interval), initExec(initexec), function(std::move(function)), maxTimesValue(maxTimes) {}

ZuvTimer::~ZuvTimer() {
    if (token) token->cancelled = true;
}

void ZuvTimer::Start() {
    if (token) return;
    const auto started = std::make_shared<Token>();
    token = started;
    if (initExec) function(*this);
    if (started->cancelled) return;
    ZuvTimerHost::instance()->Run(*this, started);
}

void ZuvTimer::ReStart() {
    tick = 0;
    Start();
}

void ZuvTimer::Stop() {
    if (!token) return;
    token->cancelled = true;
    token = nullptr;
}

}  // namespace Zuv::Core

Zuv::Timer::Timer(std::string message) : _message(std::move(message)), _startTime(Clock::Milliseconds() / 1000.0) {}

DEFINE_COMPONENT(Zuv::Core::ZuvTimerHost)
