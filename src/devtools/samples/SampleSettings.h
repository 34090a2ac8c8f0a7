#pragma once

#include <string>

// The made-up identities and addresses the sample pages and scenes use. Each can be set in the common configuration,
// category "Samples", under its member's name.
struct SampleSettings {
    std::string testUserId = "10001";
    std::string pushUserId = "0123456789abcdef0123456789abcdef";
    std::string pushUserToken = "sampletokensampletokensampletokn";
    std::string redeemCode = "HEN4HOUS";
    std::string shareTitle = "Henhouse";
    std::string shareLink = "https://henhouse.invalid/share";
    std::string midasProductPrefix = "com.henhouse.sample.";
    std::string testUserToken = "sampleusertoken";
    std::string oldClientId = "sample-old-client";

    // Read at each call, so a changed configuration is seen at once.
    static SampleSettings Get();
};
