/*
 * Builds one set of sample values per call, beginning with the defaults in the struct and laying
 * the configured texts over them.
 */
#include "devtools/samples/SampleSettings.h"

#include "sdk/core/CommonConfig.h"

SampleSettings SampleSettings::Get() {
    namespace Config = Zuv::ZuvCommonConfigDatabaseRuntime;
    SampleSettings settings;
    const auto take = [](std::string& value, const char* key) {
        // A key without a text leaves the member's default standing, so a configuration may set
        // just some of them.
        if (auto text = Config::GetText("Samples", key)) value = std::move(*text);
    };
    take(settings.testUserId, "testUserId");
    take(settings.pushUserId, "pushUserId");
    take(settings.pushUserToken, "pushUserToken");
    take(settings.redeemCode, "redeemCode");
    take(settings.shareTitle, "shareTitle");
    take(settings.shareLink, "shareLink");
    take(settings.midasProductPrefix, "midasProductPrefix");
    take(settings.testUserToken, "testUserToken");
    take(settings.oldClientId, "oldClientId");
    return settings;
}
