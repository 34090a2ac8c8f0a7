#pragma once

#include <boost/json/value.hpp>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "sdk/core/bridge/APIDispatcher.h"

namespace Zuv {

// What a test saw: how often each named action was reported, and the last value reported with it.
namespace ZuvUnitTestRecords {
using Value = std::optional<boost::json::value>;
void Reset();
// (0, none) for an action never reported.
std::pair<int32_t, Value> GetActionRecord(const std::string& action);
void ActionEmit(const std::string& action, Value value);
// Leaves the table as it is: only a report with a value counts.
void ActionEmit(const std::string& action);
}  // namespace ZuvUnitTestRecords

struct AssertFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each throws AssertFailed when the check fails, and logs nothing.
namespace ZuvAssert {
using Value = ZuvUnitTestRecords::Value;
void Equals(const Value& a, const Value& b, const std::optional<std::string>& msg = std::nullopt);
void ActionValue(const std::string& action, const Value& value);
void ActionInvocation(const std::string& action, int32_t count);
}  // namespace ZuvAssert

// A test entry listed under a menu path, such as "SDK/Bridge".
struct ZuvTestEntry {
    static constexpr const char* CATEGORY_AUTOBUILD = "AutoBuild/";
    static constexpr const char* CATEGORY_SDK = "SDK/";

    ZuvTestEntry(std::string menuItemName, std::function<void()> run);
    static const std::vector<std::pair<std::string, std::function<void()>>>& All();

    std::string MenuItemName;
};

namespace Test {

// Tries the bridge with the test protocol: one message out, one call, and a method the native side may call.
class TestProtocol : public Component, public API::IAPIReceiver {
public:
    static constexpr const char* Protocol = "zuv.test";

    void onMessageNative(std::optional<std::string> valStr, int32_t valInt);
    static void ListAPIMethods(API::APIMethodTable<TestProtocol>& table) {
        table.Method("onMessageNative", &TestProtocol::onMessageNative, {"valStr", "valInt"});
    }

    COMPONENT(TestProtocol, Component)

protected:
    void OnCreate() override;
};

}  // namespace Test

}  // namespace Zuv
