// The forms that tools/late-captures.py must refuse, each marked "refused" on the line it names, and the forms that
// it must let through. Never built: it is only read.
#include <functional>

using Task = std::function<void()>;

void Post(Task task);
void CallAfter(float seconds, std::function<void()> then);
void RunNow(const std::function<void()>& now);

struct Keeper {
    explicit Keeper(Task task);
};

struct Event {
    void Add(void* owner, Task task);
};

template <class... Args>
struct Callback {
    Callback(void* owner, std::function<void(Args...)> function);
};

struct Panel {
    Task onDone;
    Event changed;

    void Refused(int local) {
        Post([&local] { ++local; });                      // refused
        CallAfter(1, [&] { ++local; });                   // refused
        changed.Add(this, [this, &local] { ++local; });   // refused
        Callback<int>{this, [&local](int) { ++local; }};  // refused
        Callback<int>(this, [&local](int) { ++local; });  // refused
        Keeper kept([&local] { ++local; });               // refused
        Keeper braced{[&local] { ++local; }};             // refused
        onDone = [&local] { ++local; };                   // refused
        const auto later = [&local] { ++local; };
        Post(later);  // refused
        std::function<void()> typed = [&local] { ++local; };
        Post(std::move(typed));  // refused
    }

    Task Returned(int local) {
        return [&local] { ++local; };  // refused
    }

    void Passed(int local) {
        RunNow([&local] { ++local; });
        Post([local]() mutable { ++local; });
        changed.Add(this, [this] { onDone(); });
        const auto now = [&local] { ++local; };
        RunNow(now);
        // late-capture: the event outlives its listener here
        changed.Add(this, [&local] { ++local; });
        if (local) Post([] {});
    }
};
