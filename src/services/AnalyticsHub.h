#pragma once

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Callback.h"

struct AnalyticsEvent {
    using Data = std::vector<std::pair<std::string, std::variant<int, bool, std::string>>>;

    std::string category;
    std::string action;
    std::string label;
    int value = 1;
    Data data;
};

// Where the game's events go: the framework's analytics hub, unless another one is installed.
class AnalyticsHub : public Object {
public:
    static AnalyticsHub& Instance();
    static void Install(Ref<AnalyticsHub> hub);

    // How a provider's event name is made of the category ({0}) and the action ({1}).
    virtual void setEventFmt(const std::string& /*pattern*/) {}
    // By name.
    virtual std::set<std::string> GetAllIntegratedSDKs() const { return {}; }
    // Each SDK reports its name and whether it has started.
    virtual void InitSDKs(Callback<std::string, bool> /*report*/) {}
    virtual void LogEvent(const AnalyticsEvent& /*event*/) {}
};
