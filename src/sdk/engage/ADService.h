#pragma once

// The maker's ad service: its address for the region the device is in, and the attribution query that asks it,
// every 10 minutes, which ad platform brought this device.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Describe.h"
#include "sdk/core/JsonHelper.h"
#include "sdk/core/Singleton.h"

namespace Zuv {

namespace Core {
class ZuvTimer;
}

class ADService {
public:
    // The base address, request paths appended directly. Follows the region from its first use on.
    static std::string URL();
    static void URL(std::string url);
};

class ADPlus : public SingletonComponentClass<ADPlus> {
public:
    struct ADPlusNode {
        std::string mid, active_id, type, active_date, click_date, rp_name, m_name, chan_name;
        BOOST_DESCRIBE_CLASS(ADPlusNode, (),
                             (mid, active_id, type, active_date, click_date, rp_name, m_name, chan_name), (), ())
    };

    // What the analytics layer lends the query: whether attribution is on, and where the platform goes.
    struct Analytics {
        std::function<bool()> enableDPlus;
        std::function<void(const Table&)> registSuperProperty;
        std::function<void(const std::string& category, const std::string& action, const std::string& label)> logEvent;
    };
    static Analytics& Hooks();

    // Once per process: a query now and then every 600 s of real time.
    static void StartADPlusNodeWorkder();
    // One query. The node only for an answer with status 200 that parses.
    static void GetAdPlusNode(std::function<void(const std::string& result, std::optional<ADPlusNode> node)> callback);
    static void OnNode(const std::string& result, const std::optional<ADPlusNode>& node);

    COMPONENT(ADPlus, SingletonComponentClass<ADPlus>)

private:
    std::unique_ptr<Core::ZuvTimer> loop;
};

// Provider choice by strategy; both strategies are placeholders that the mediation does not consult.
namespace AD {
struct StrategyData {
    std::string UserTrackingId, UserAccountId, UserCountry;
    int32_t BehaviourViewPerSession = 0, SessionViewIndex = 0;
    std::map<std::string, int32_t> SessionViewCount, SessionVideClickCount;
    std::string SessionLastView, SessionLastClick;
    std::vector<std::string> ProviderAvailable;
};
class IStrategy {
public:
    virtual ~IStrategy() = default;
    virtual std::optional<std::string> SelectAdProvider(const StrategyData& data) = 0;
    virtual bool Available() = 0;
};
class RemoteScriptStrategy : public IStrategy {
public:
    std::optional<std::string> SelectAdProvider(const StrategyData&) override { return std::nullopt; }
    bool Available() override { return true; }
};
class WaterFallStrategy : public IStrategy {
public:
    std::optional<std::string> SelectAdProvider(const StrategyData&) override { return std::nullopt; }
    bool Available() override { return true; }
};
struct StrategyManager {
    // Each strategy with its priority.
    static const std::vector<std::pair<std::shared_ptr<IStrategy>, int32_t>>& StrategyList();
};
}  // namespace AD

}  // namespace Zuv
