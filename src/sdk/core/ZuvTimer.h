#pragma once

// A repeating timer on the main thread. It waits real time (the virtual clock in a headless run) and never blocks a
// frame. maxTimes: ticks after which it ends (negative: endless, 0: none); initExec: one extra call inside Start.
//
//     Zuv::Core::ZuvTimer timer{60000, true, [](Zuv::Core::ZuvTimer&) { Refresh(); }, -1};
//     timer.Start();  // Destroying the timer stops it.

#include <functional>
#include <memory>
#include <string>

namespace Zuv::Core {

class ZuvTimer {
public:
    using Function = std::function<void(ZuvTimer&)>;

    ZuvTimer(int interval, bool initexec, Function function, int maxTimes);
    ~ZuvTimer();
    ZuvTimer(const ZuvTimer&) = delete;
    ZuvTimer& operator=(const ZuvTimer&) = delete;

    // Nothing while it runs, nor after it finished by itself until Stop. An exception from the callback ends the loop
    // and is logged as an error.
    void Start();
    // Resets `time`, then Start.
    void ReStart();
    void Stop();

    int maxTimes() const { return maxTimesValue; }
    int interval() const { return intervalMs; }
    // The index of the current tick: 0 for the first after an interval.
    int time() const { return tick; }
    bool IsRunning() const { return token != nullptr; }

private:
    struct Token {
        bool cancelled = false;
    };
    friend class ZuvTimerHost;

    int intervalMs;
    bool initExec;
    Function function;
    int maxTimesValue;
    int tick = 0;
    std::shared_ptr<Token> token;
};

}  // namespace Zuv::Core

namespace Zuv {
// A time mark with a message: where a measurement began, in real seconds since start-up.
struct Timer {
    explicit Timer(std::string message);
    std::string _message;
    double _startTime;
};
}  // namespace Zuv
