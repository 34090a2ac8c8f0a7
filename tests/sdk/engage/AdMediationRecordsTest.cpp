/*
 * Covers the mediation records: results that carry an error, profiles read from an asset, settings
 * that survive a damaged asset, and network settings copied into them. An asset is written first
 * and loaded afterwards. The settings object is shared through Instance, so the damaged-asset test
 * restarts after each write to have it built anew.
 */
#include "sdk/engage/AdMediationRecords.h"

#include "sdk/engage/AdTest.h"

namespace {

using namespace Zuv;
using MediationRecords = AdTest;

TEST_F(MediationRecords, ResultsTurnIntoFailures) {
    M_VideoFinishResult result{M_VideoProvider::Vungle, "p"};
    EXPECT_TRUE(result.IsSucceeded());
    result.SetError({3, "gone"});
    EXPECT_TRUE(result.IsFailed());
    EXPECT_EQ(result.Error()->Description(), "gone");
    EXPECT_TRUE(M_WallLoadResult(M_WallProvider::Tapjoy, M_Error{1, "x"}).IsFailed());
}

TEST_F(MediationRecords, ProfilesLoadByMemberNameAndABadFileChangesNothing) {
    WriteAsset("AdMediationProfile.txt", R"([{"Id":"p1","VideoProviders":{"Vungle":3,"DummyAd":0}}])");
    M_Settings& settings = M_Settings::Instance();
    settings.LoadProfiles();
    ASSERT_EQ(settings.Profiles.size(), 1u);
    EXPECT_EQ(settings.Profiles[0].Id, "p1");
    const AdPriority priority{settings.Profiles[0]};
    // A profile weight of 0 keeps a network out of the active list: of Vungle 3 and DummyAd 0 only
    // Vungle remains.
    EXPECT_EQ(priority.ActiveVideoProvider, std::vector{M_VideoProvider::Vungle});
    // Names must match in case. The lowercase vungle cannot be read, so the profile loaded before
    // stays in place and one error line is written.
    WriteAsset("AdMediationProfile.txt", R"([{"VideoProviders":{"vungle":1}}])");
    settings.LoadProfiles();
    EXPECT_EQ(settings.Profiles.size(), 1u);
    EXPECT_EQ(CountLines("Can't deserialize Profiles"), 1);
}

TEST_F(MediationRecords, ADamagedSettingsAssetFallsBackToTheDefaults) {
    // Three kinds of damage: text that does not parse, a member of the wrong type beside a good
    // one, and an array in place of an object. The second shows that nothing is taken in part,
    // since VideoLoadTimeOut stays at 10 although its 3 was readable.
    for (const char* text : {"{not json", R"({"IsLogsEnabled":"yes","VideoLoadTimeOut":3})", "[1,2]"}) {
        WriteAsset("AdMediationSetting.txt", text);
        Restart();
        M_Settings* settings = nullptr;
        EXPECT_NO_THROW(settings = &M_Settings::Instance()) << text;
        if (!settings) continue;
        EXPECT_TRUE(settings->IsLogsEnabled) << text;
        EXPECT_FLOAT_EQ(settings->VideoLoadTimeOut, 10.0f) << text;
        EXPECT_NO_THROW(M_Logger::Log("after a damaged asset")) << text;
    }
}

TEST_F(MediationRecords, CopiesTheNetworkSettings) {
    UseNetworks({{"VungleAdSDKInfo", R"("AppId":"vg")"}, {"AdMobAdSDKInfo", R"("AdUnitIdVideo":"unit")"}});
    M_Settings& settings = M_Settings::Instance();
    settings.Vungle_IOS_ID = "stale";
    settings.CopySDKConfigToMSettings(*AdManager::instance());
    EXPECT_TRUE(settings.VungleEnabled);
    EXPECT_EQ(settings.Vungle_Android_ID, "vg");
    // The copy also clears: a value left from before must not outlive it.
    EXPECT_EQ(settings.Vungle_IOS_ID, "");
    EXPECT_EQ(settings.GoogleMobile_AdUnitIdVideo, "unit");
}

}  // namespace
