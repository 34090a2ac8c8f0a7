/*
 * Checks how the client identifies itself to the services and where it sends its requests. A key
 * is derived from the user id, the device and tracking ids come from storage, and
 * ServiceHelper::Init combines them with the session token into a header that replaces the current
 * one. ServiceHelper and ZuvServerConfig both hand out shared state by reference, so a test
 * redirects an endpoint or writes its configuration before the call that depends on it. The seed
 * and APIResult cases need neither app nor peer, the others run in the WebTest fixture.
 */
#include "engine/core/Strings.h"
#include "engine/platform/Device.h"
#include "sdk/core/Helper.h"
#include "sdk/core/web/APIResult.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvServerConfig.h"
#include "sdk/web/WebTest.h"

using namespace Zuv;
using testing::HasSubstr;
using testing::Not;

// The id is cut into four pieces of length / 4 characters, hashed in the order third, first,
// fourth, second: "abcdefgh" gives ab, cd, ef, gh and so the MD5 of "efabghcd".
TEST(UserSeedTest, QuartersOfTheUserIdMakeTheKey) {
    // Each piece of an 8-character id counts; the last two characters of a 10-character id do not.
    EXPECT_EQ(DeriveUserSeed("abcdefgh"), Helper::CalculateMD5Hash("efabghcd"));
    EXPECT_NE(DeriveUserSeed("abcdefgh"), DeriveUserSeed("abcdefgX"));
    // 10 / 4 rounds down to pieces of 2, so they end after the eighth character and both ids hash
    // the same text.
    EXPECT_EQ(DeriveUserSeed("abcdefghij"), DeriveUserSeed("abcdefghXY"));
    EXPECT_EQ(DeriveUserSeed("abcdefghij"), Helper::CalculateMD5Hash("efabghcd"));
    // Four characters is the shortest id that works, with one character in each piece; an MD5
    // written in hex has 32 digits.
    EXPECT_EQ(DeriveUserSeed("abcd").size(), 32u);
    // Below four characters the piece length rounds down to 0, which is refused with an exception
    // instead of hashing an empty text.
    for (const std::string shortId : {"", "a", "abc"}) {
        EXPECT_THROW(
            {
                try {
                    DeriveUserSeed(shortId);
                } catch (const std::exception& error) {
                    EXPECT_STREQ(error.what(), "Part length has to be positive.");
                    // Rethrown because EXPECT_THROW checks the type and must still see the
                    // exception; the handler checks only the text.
                    throw;
                }
            },
            std::invalid_argument);
    }
}

TEST_F(WebTest, HeaderBeforeSignInAndTheHeaderRule) {
    const ServiceHelper::Header& first = ServiceHelper::GetHeaderInfo();
    EXPECT_EQ(first.userid, "");
    EXPECT_EQ(first.usertoken, "");
    EXPECT_EQ(first.channelversion, "TapTap") << "no channel configured: the channel manager's own";
    // An empty channel argument is replaced by the channel manager's name, while a given one is
    // kept, as `kept` shows.
    EXPECT_EQ(ServiceHelper::MakeHeader("u", "t", "", "", "").channelversion, ServiceHelper::GetChannelName());
    const ServiceHelper::Header kept = ServiceHelper::MakeHeader("u", "t", "id", "sig", "TapTap");
    EXPECT_EQ(kept.apiid, "id");
    EXPECT_EQ(kept.apisig, "sig");
    EXPECT_EQ(kept.channelversion, "TapTap");
}

TEST_F(WebTest, DeviceAndTrackingIdsAreGuidsThatLastAcrossRuns) {
    const std::string device = DeviceID::GetDeviceID();
    const std::string tracking = TrackingID::GetTrackingID();
    for (const std::string& id : {device, tracking}) {
        // A GUID written as text is 32 hex digits and 4 hyphens. The character at index 14 is the
        // version digit, 4 for a random GUID, and the ToLower comparison holds only when no letter
        // is upper case.
        ASSERT_EQ(id.size(), 36u);
        EXPECT_EQ(id[8], '-');
        EXPECT_EQ(id[14], '4');
        EXPECT_EQ(ToLower(id), id);
    }
    EXPECT_NE(device, tracking);
    Step();
    // After the restart the ids have to come from what was stored; newly made ones would differ
    // from the copies kept above.
    Restart();
    EXPECT_EQ(DeviceID::GetDeviceID(), device);
    EXPECT_EQ(TrackingID::GetTrackingID(), tracking);
    // A null pointer leaves the id as it was. Only a pointer to a text replaces it, and the header
    // then reports the new id without another sign-in.
    TrackingID::SetTrackingID(nullptr);
    EXPECT_EQ(TrackingID::GetTrackingID(), tracking);
    const std::string replaced = "0a0a0a0a-0000-4000-8000-000000000000";
    TrackingID::SetTrackingID(&replaced);
    EXPECT_EQ(ServiceHelper::GetHeaderInfo().trackingid(), replaced);
}

TEST_F(WebTest, SignInReplacesTheWholeHeaderRegistersTheDeviceAndNeverLogsTheToken) {
    // Redirected before Init, because signing in is itself what sends the device registration,
    // here to the global ad address.
    ZuvServerConfig::currentConfig().ADSERVICE_SERVER_GLOBAL = peer.Url("/ad/");
    peer.When("POST", "/ad/AddDeviceInfo").Answer(200, "ok");
    std::vector<std::string> lines;
    // Each line is copied, since a string_view need not stay valid after the handler returns.
    Log::OnLine().Add(Unowned, [&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    const std::string token = "s3cr3t-session-token";

    ServiceHelper::GetHeaderInfo().abtestingname = "ab_1";
    // The additional info is static and not part of one header, so the hardware id set here
    // outlives the header that Init replaces and ends up in the registration body.
    ServiceHelper::Header::addinfo().android_id = "hw-42";
    ServiceHelper::Init("1001", token, "", "", "");
    EXPECT_EQ(ServiceHelper::GetHeaderInfo().userid, "1001");
    EXPECT_EQ(ServiceHelper::GetHeaderInfo().usertoken, token);
    EXPECT_EQ(ServiceHelper::GetHeaderInfo().abtestingname, "") << "a new header forgets the old one's values";
    EXPECT_EQ(ServiceHelper::GetHeaderInfo().channelversion, "TapTap");
    ASSERT_TRUE(WaitUntil([&] { return !peer.Requests().empty(); }, 5));
    const HttpPeer::Request registration = peer.Requests().at(0);
    EXPECT_EQ(registration.body, R"({"idtype":"imei","ids":["hw-42"]})");
    EXPECT_EQ(registration.Header("UserId"), "1001");
    // The token is the whole Authorization value, with no scheme in front of it.
    EXPECT_EQ(registration.Header("Authorization"), token);
    Step(5);

    // With the hardware id cleared there is nothing to register, so the second sign-in must not
    // post to AddDeviceInfo. The steps after it give a stray request time to arrive before the
    // check.
    ServiceHelper::Header::addinfo().android_id.clear();
    peer.ForgetRequests();
    ServiceHelper::Init("1001", token, "", "", "Tap");
    Step(5);
    EXPECT_EQ(ServiceHelper::GetHeaderInfo().channelversion, "Tap");
    for (const HttpPeer::Request& request : peer.Requests()) EXPECT_NE(request.Path(), "/ad/AddDeviceInfo");
    for (const std::string& line : lines) EXPECT_THAT(line, Not(HasSubstr(token)));
    // Masking keeps the length and the last four characters: 20 characters become 16 stars and
    // "oken".
    EXPECT_EQ(Masked(token), "****************oken");
}

TEST_F(WebTest, EndpointsHoldTheirDefaultsAndTheWarmUpAsksEachHostOnce) {
    const ZuvServerConfig config = ZuvServerConfig::createDefault();
    EXPECT_EQ(ZuvServerConfig::currentConfig().IAP_SERVER_CHINA, config.IAP_SERVER_CHINA);
    EXPECT_TRUE(config.IAP_SERVER_GLOBAL.ends_with("/service/iap"));
    EXPECT_TRUE(config.GAMESAVE_SERVER_CHINA.ends_with(":8443/savefile"));
    EXPECT_EQ(config.REFERRAL_SERVER_CHINA, config.REFERRAL_SERVER_GLOBAL);
    // fillDefault fills blank fields only, so the address set by hand survives it; fillEmpty then
    // blanks the field that had just been filled.
    ZuvServerConfig partial = ZuvServerConfig::createEmpty();
    partial.REDEEM_SERVER_CHINA = "https://elsewhere/";
    partial.fillDefault();
    EXPECT_EQ(partial.REDEEM_SERVER_CHINA, "https://elsewhere/");
    EXPECT_EQ(partial.REDEEM_SERVER_GLOBAL, config.REDEEM_SERVER_GLOBAL);
    partial.fillEmpty();
    EXPECT_EQ(partial.REDEEM_SERVER_GLOBAL, "");
    const std::vector<std::string> hosts = ZuvServerConfig::WarmUpHosts();
    // The set has as many entries as the list only if no host is repeated. The count is 2 api + 2
    // save + 1 referral = 5, the referral host being shared by both regions.
    EXPECT_EQ(std::set<std::string>(hosts.begin(), hosts.end()).size(), hosts.size());
    EXPECT_EQ(hosts.size(), 5u) << "api and save in each region, and the one referral host";
}

TEST_F(WebTest, TheCommonConfigurationOverridesEndpointsAndNamesTheApp) {
    // The overrides cover each way an entry can be handled: empty text, a value of the wrong type,
    // a usable address, and a name that is not looked up. The asset is written before the
    // configuration and header are read.
    WriteAsset("Zuv/CommonConfig.txt", R"({
      "ZUV_SERVER_CONFIG": {"IAP_SERVER_CHINA": "", "IAP_SERVER_GLOBAL": 5, "REDEEM_SERVER_CHINA": "https://redeem.test/",
                            "ADSERVICE_SERVER_CHINA": "https://ad.test/"},
      "AutoBuild": {"AppId": "app-7", "AppSecret": "sig-7", "GameChannel": "GooglePlay"}})");
    const ZuvServerConfig defaults = ZuvServerConfig::createDefault();
    const ZuvServerConfig& config = ZuvServerConfig::currentConfig();
    EXPECT_EQ(config.IAP_SERVER_CHINA, defaults.IAP_SERVER_CHINA) << "an empty override keeps the default";
    EXPECT_EQ(config.IAP_SERVER_GLOBAL, defaults.IAP_SERVER_GLOBAL) << "a number is ignored";
    EXPECT_EQ(config.REDEEM_SERVER_CHINA, "https://redeem.test/");
    EXPECT_EQ(config.ADSERVICE_SERVER_CHINA, defaults.ADSERVICE_SERVER_CHINA) << "the ad service has no override";
    const ServiceHelper::Header& header = ServiceHelper::GetHeaderInfo();
    EXPECT_EQ(header.apiid, "app-7");
    EXPECT_EQ(header.apisig, "sig-7");
    EXPECT_EQ(header.channelversion, "GooglePlay");
}

// A channel configured as "default" is left to the channel manager, which reads the same setting and names its
// fallback; the device's model and system are the system's own.
TEST_F(WebTest, TheDefaultChannelIsTheChannelManagersAndTheDeviceSaysWhatItIs) {
    WriteAsset("Zuv/CommonConfig.txt", R"({"AutoBuild": {"GameChannel": "default"}})");
    EXPECT_EQ(ServiceHelper::GetChannelName(), "TapTap");
    EXPECT_EQ(ServiceHelper::GetHeaderInfo().channelversion, "TapTap");
    // A channel passed by the caller wins over both the configured one and the fallback.
    EXPECT_EQ(ServiceHelper::MakeHeader("u", "t", "", "", "DouYin").channelversion, "DouYin");
    const ServiceHelper::Header::AdditionalInfo& device = ServiceHelper::Header::addinfo();
    EXPECT_EQ(device.devicemodule, Device::Model());
    EXPECT_EQ(device.operatingSystem, Device::OperatingSystem());
    EXPECT_NE(device.operatingSystem, "") << "read from the system";
    // The joined text is empty only if each of the four ids is empty.
    EXPECT_EQ(device.idfa + device.idfv + device.google_adid + device.android_id, "") << "a desktop has none";
}

TEST(APIResultTest, FactoriesTextAndParsing) {
    EXPECT_FALSE(APIResult::Success().error);
    EXPECT_EQ(*APIResultOf<int>::Success(7).data, 7);
    const APIError notFound = APIError::create(APICommonError::NotFound, "data not found", 404);
    // The code comes from the enum value, while the HTTP status is kept apart as rawcode.
    EXPECT_EQ(notFound.code, -10003);
    EXPECT_EQ(notFound.ToString(), "{code:-10003 msg:data not found rawcode:404}");
    const auto bad = APIResultOf<int>::Parse("not json");
    // Text that is not JSON comes back as a failed result with its own code and a rawcode of 0; no
    // exception reaches the caller.
    EXPECT_FALSE(bad.success);
    EXPECT_EQ(bad.error->code, -10002);
    EXPECT_EQ(bad.error->rawcode, 0);
    const auto good =
        APIResultOf<int>::Parse(R"({"success":false,"error":{"code":9003,"message":"m","rawcode":500},"data":4})");
    // The server's own error code is passed through unchanged, and data is decoded even when
    // success is false.
    EXPECT_FALSE(good.success);
    EXPECT_EQ(good.error->code, 9003);
    EXPECT_EQ(*good.data, 4);
}
