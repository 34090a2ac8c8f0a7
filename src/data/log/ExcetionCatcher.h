#pragma once

#include <string>

#include "engine/scene/Component.h"

// Turns every unhandled exception into a report for the backend.
class ExcetionCatcher : public Component {
public:
    // Whoever holds the link to the backend listens here. Without a listener a report is dropped.
    inline static AppStatic<Event<const std::string&>> OnReport;

    COMPONENT(ExcetionCatcher, Component)

protected:
    void OnCreate() override;
};
