#include "sdk/core/ModuleDescriptors.h"

#include "sdk/core/ReflectionHelper.h"

ZUV_MODULE(Zuv::ZuvModuleAd)
ZUV_MODULE(Zuv::ZuvModuleAnalytics)
ZUV_MODULE(Zuv::ZuvModuleFrameworksAssistant)
ZUV_MODULE(Zuv::ZuvModuleNotification)
ZUV_MODULE(Zuv::ZuvModuleSocial)
ZUV_MODULE(Zuv::ZuvModuleSupport)
