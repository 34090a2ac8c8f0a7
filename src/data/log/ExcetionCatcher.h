#pragma once

#include <map>
#include <string>

#include "engine/scene/Component.h"

// Turns every unhandled exception into a report for the backend.
class ExcetionCatcher : public Component {
public:
    // Whoever holds the link to the backend listens here. Without a listener a report is dropped.
    inline static AppStatic<Event<const std::string&>> OnReport;
    // Reports of one kind (the same place and message) that go out; an exception raised again and again, once a
    // frame, would otherwise flood the backend.
    static constexpr int MostReportsOfAKind = 3;
    // Kinds that are counted, and so reported, in one run: one whose text changes each time is a new kind each time.
    static constexpr size_t MostKinds = 100;

    COMPONENT(ExcetionCatcher, Component)

protected:
    void OnCreate() override;

private:
    void Report(std::string_view where, std::string_view what);

    std::map<std::string, int, std::less<>> reportsOfKind;
    bool saidNoMoreKinds = false;
};
