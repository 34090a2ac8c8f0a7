#include "sdk/core/LoadHooks.h"

#include <vector>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "sdk/core/ZuvFramework.h"
#include "sdk/core/bridge/ZuvNative.h"

namespace Zuv::LoadHooks {
namespace {

std::vector<std::pair<std::string, std::function<void()>>>& Added() {
    static AppStatic<std::vector<std::pair<std::string, std::function<void()>>>> hooks;
    return *hooks;
}

}  // namespace

void BeforeFirstScene() {
    AppEntry::Entry();
}

void AfterFirstScene() {
    Log::Guarded("ZuvNativeAndroid.init", &ZuvNativeAndroid::init);
    Log::Guarded("ZuvFramework.initNativeSDK", &ZuvFramework::initNativeSDK);
    Log::Guarded("ZuvFramework.InitOnLoadModules", &ZuvFramework::InitOnLoadModules);
    for (const auto& [name, hook] : Added()) Log::Guarded(name, hook);
}

void Add(std::string name, std::function<void()> hook) {
    Added().emplace_back(std::move(name), std::move(hook));
}

}  // namespace Zuv::LoadHooks
