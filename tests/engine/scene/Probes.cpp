/*
 * Writes each noted callback into a shared journal and then runs the action planted for that
 * entry, if there is one. Take hands the journal over as a single line and empties it, including
 * the entries that its filter leaves out.
 */
#include "engine/scene/Probes.h"

#include "engine/core/Strings.h"

namespace {
AppStatic<std::map<std::string, std::function<void(Probe&)>>> planted;
}

DEFINE_COMPONENT(Probe, Btn_Plain, Btn_Number)

std::vector<std::string>& Probe::Journal() {
    static std::vector<std::string> journal;  // Read after the app has quit, too.
    return journal;
}

void Probe::On(const std::string& entry, std::function<void(Probe&)> action) {
    (*planted)[entry] = std::move(action);
}

void Probe::Note(std::string_view what) {
    const std::string entry = fmt::format("{}:{}", object->name, what);
    Journal().push_back(entry);
    // The action is taken out before it runs, so it fires once and may plant another for the same
    // entry.
    if (const auto action = planted->extract(entry)) action.mapped()(*this);
}

std::string SceneTest::Take(std::string_view containing) {
    std::vector<std::string> entries = std::exchange(Probe::Journal(), {});
    std::erase_if(entries, [&](const std::string& entry) { return !Contains(entry, containing); });
    return Join(entries, " ");
}
