#include "sdk/core/LogHub.h"

#include "engine/core/AppStatic.h"
#include "sdk/core/Helper.h"
#include "sdk/core/KeyChain.h"
#include "sdk/core/ReflectionHelper.h"

namespace Zuv {

namespace Core::BaseManagerHelper {
std::vector<std::string> AllManagerType() {
    std::vector<std::string> managers;
    for (const ClassInfo& type : ReflectionHelper::AllTypes()) {
        if (ReflectionHelper::IsDerivedFromGenericType(type, "Zuv.BaseManager")) managers.push_back(type.fullName);
    }
    return managers;
}
}  // namespace Core::BaseManagerHelper

namespace ZuvFrameworkLogHub {
namespace {

struct Switches {
    std::map<std::string, bool, std::less<>> logEnable;
    std::map<std::string, bool, std::less<>> nativeEnable;
};

Switches& State() {
    static AppStatic<Switches> switches;
    return *switches;
}

LogState StateOf(std::string_view text) {
    return ParseEnum<LogState>(text).value_or(LogState::Default);
}

}  // namespace

const std::vector<std::string>& CONFIG_LOG_STATE_OPTIONS() {
    static const std::vector<std::string> options{"Default", "Enable", "Disable"};
    return options;
}

std::string GetManagerLogKey(std::string_view className) {
    const size_t dot = className.rfind('.');
    const std::string_view name = dot == std::string_view::npos ? className : className.substr(dot + 1);
    return std::string{LOG_ENABLE_KEY_MODULE_PREFIX} + Helper::ToLowerAscii(name);
}

void RefreshLogConfigRuntime() {
    auto classes = Core::BaseManagerHelper::AllManagerType();
    classes.emplace_back("Zuv.ZuvFramework");
    for (const auto& type : classes) {
        const std::string key = GetManagerLogKey(type);
        Switches& switches = State();
        switches.nativeEnable.try_emplace(key, false);
        const std::string answer = KeyChain::KeychainSharingClient::GetWithDefaultValue(
            key, "Default", CONFIG_LOG_CATEGORY, CONFIG_LOG_STATE_OPTIONS(), "string");
        switches.logEnable[key] = StateOf(answer) == LogState::Enable;
        KeyChain::KeychainSharingClient::RegisterHandler(key, [key](const std::string&, const std::string& value) {
            Switches& now = State();
            const LogState state = value.empty() ? LogState::Default : StateOf(value);
            now.logEnable[key] = state == LogState::Default ? now.nativeEnable[key] : state == LogState::Enable;
        });
    }
}

bool IsModuleSwitchOn(std::string_view key) {
    const auto& switches = State().logEnable;
    const auto found = switches.find(key);
    return found != switches.end() && found->second;
}

}  // namespace ZuvFrameworkLogHub

}  // namespace Zuv
