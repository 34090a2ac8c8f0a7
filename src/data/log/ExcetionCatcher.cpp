/*
 * Listens for logged exceptions and passes each on through OnReport until its kind, or the number
 * of kinds, reaches a limit.
 */
#include "data/log/ExcetionCatcher.h"

DEFINE_COMPONENT(ExcetionCatcher)

void ExcetionCatcher::OnCreate() {
    Log::OnException().Add(this, [this](std::string_view where, std::string_view what) { Report(where, what); });
}

void ExcetionCatcher::Report(std::string_view where, std::string_view what) {
    // The full text is also the key under which repeats are counted.
    std::string report = fmt::format("Condition:{}  Stack Trace:{}", what, where);
    auto counted = reportsOfKind.find(report);
    if (counted == reportsOfKind.end()) {
        // Only new kinds are turned away here; those already known go on being counted.
        if (reportsOfKind.size() >= MostKinds) {
            if (!std::exchange(saidNoMoreKinds, true)) Log::Warning("No more kinds of exception go to the backend");
            return;
        }
        counted = reportsOfKind.emplace(report, 0).first;
    }
    const int reports = ++counted->second;
    // Reports 1 to 3 go out, the fourth logs this warning once, and later ones are silent.
    if (reports == MostReportsOfAKind + 1) Log::Warning("No more reports of this exception go to the backend");
    if (reports > MostReportsOfAKind) return;
    (*OnReport)(report);
}
