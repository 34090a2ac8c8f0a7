#include "engine/core/Strings.h"
#include "sdk/core/web/PersistentService.h"
#include "sdk/core/web/RC4.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvServerConfig.h"
#include "sdk/web/WebTest.h"
#include "support/ScriptedPeer.h"

using namespace Zuv;

TEST(RC4Test, EnciphersUtf16UnitsAndComesBack) {
    const Bytes plain{'P', 'l', 'a', 'i', 'n', 't', 'e', 'x', 't'};
    EXPECT_EQ(RC4::EncryptOptimize(plain, "Key"), FromHex("c2 bb c3 b3 16 c3 a8 c3 99 40 c2 af 0a c3 93"));
    EXPECT_EQ(RC4::Encrypt(u"Plaintext", "Key"), RC4::EncryptOptimize(std::u16string_view{u"Plaintext"}, "Key"));
    for (const std::string& text :
         std::vector<std::string>{"", "save{\"coins\":5}", "鸡舍 – 🐔 ünïcode", std::string(3000, 'z')}) {
        const Bytes bytes{text.begin(), text.end()};
        const Bytes once = RC4::EncryptOptimize(bytes, "0123456789ABCDEF0123456789ABCDEF");
        EXPECT_EQ(RC4::EncryptOptimize(once, "0123456789ABCDEF0123456789ABCDEF"), bytes);
    }
    EXPECT_THROW(RC4::EncryptOptimize(Bytes{0xff, 0xfe}, "Key"), std::invalid_argument);
    EXPECT_THROW(RC4::EncryptOptimize(plain, ""), std::invalid_argument);
}

class CloudSaveTest : public WebTest {
protected:
    CloudSaveTest() {
        ZuvServerConfig::currentConfig().GAMESAVE_SERVER_CHINA = peer.Url("/save");
        PersistentService::analytics() = [this](const std::string& action, const std::string& label, int32_t version) {
            reports.push_back(action + ":" + label + ":" + std::to_string(version));
        };
        SignIn("12345678");
    }

    void SignIn(const std::string& userid) { ServiceHelper::GetHeaderInfo().userid = userid; }

    std::string Upload(const Bytes& blob, bool isMain = true) {
        std::optional<std::string> result;
        PersistentService::UploadData(blob, isMain, 3, [&](const std::string& text) { result = text; });
        return Await(result);
    }

    std::vector<std::string> reports;
};

TEST_F(CloudSaveTest, UploadSendsCiphertextAndTellsEachOutcome) {
    peer.When("POST", "/save").Answer(200, "true");
    const Bytes blob = Utf8("{\"level\":7}");
    EXPECT_EQ(Upload(blob, false), "OK");
    const HttpPeer::Request sent = peer.Requests().at(0);
    EXPECT_EQ(sent.Header("SaveFileType"), "patch");
    EXPECT_EQ(sent.Header("SaveFileVersion"), "3");
    EXPECT_EQ(sent.Header("Content-Type"), "application/octet-stream");
    const Bytes body{sent.body.begin(), sent.body.end()};
    EXPECT_NE(body, blob);
    EXPECT_EQ(RC4::EncryptOptimize(body, DeriveUserSeed("12345678")), blob);

    peer.When("POST", "/save").Answer(200, "false");
    EXPECT_EQ(Upload(blob), "OK 200 false");
    peer.When("POST", "/save").Answer(500, "down");
    EXPECT_EQ(Upload(blob), "OK 500 down");
    EXPECT_EQ(reports, (std::vector<std::string>{"Upload:Patch OK:3", "Upload:false:3", "Upload:down:3"}));
}

TEST_F(CloudSaveTest, UploadsThatCannotBeEncipheredFailBeforeSending) {
    peer.When("POST", "/save").Answer(200, "true");
    EXPECT_EQ(Upload(Bytes{'o', 'k', 0xC3}),
              R"({"responseStatus":{"errorCode":"ClientException","message":"the save is not valid UTF-8"}})");
    SignIn("abc");
    EXPECT_EQ(Upload(Utf8("fine")),
              R"({"responseStatus":{"errorCode":"ClientException","message":"Part length has to be positive."}})");
    EXPECT_TRUE(peer.Requests().empty());
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(CloudSaveTest, DownloadFollowsTheLocationsAndDeciphers) {
    const std::string seed = DeriveUserSeed("12345678");
    const Bytes main = Utf8("main-save");
    const Bytes patch = Utf8("patch-save");
    const auto cipher = [&](const Bytes& blob) {
        const Bytes text = RC4::EncryptOptimize(blob, seed);
        return std::string{text.begin(), text.end()};
    };
    peer.When("GET", "/blobs/m").Answer(200, cipher(main));
    peer.When("GET", "/blobs/p").Answer(200, cipher(patch));
    struct Case {
        std::string locations;
        std::string result;
        std::optional<Bytes> main, patch;
        int requests;
    };
    const std::string base = peer.Url("/blobs/");
    const std::vector<Case> cases{
        {R"({"baseURL":")" + base + R"(","mainSaveFileURL":"m","patchFileURL":""})", "OK", main, std::nullopt, 2},
        {R"({"baseURL":")" + base + R"(","mainSaveFileURL":"m","patchFileURL":"p"})", "OK", main, patch, 3},
        {R"({"baseURL":"","mainSaveFileURL":"m"})", "Can't get baseUrl or mainUrl", std::nullopt, std::nullopt, 1},
        {R"({"baseURL":")" + base + R"(","mainSaveFileURL":"gone"})", "", std::nullopt, std::nullopt, 2},
        {R"({"baseURL":"file:///etc/","mainSaveFileURL":"passwd"})", "Failed:Failed==>Only http and https",
         std::nullopt, std::nullopt, 1},
        {"[1,", "Failed:", std::nullopt, std::nullopt, 1},
    };
    for (const Case& test : cases) {
        peer.ForgetRequests();
        peer.When("GET", "/save").Answer(200, test.locations);
        std::optional<std::tuple<std::string, std::optional<Bytes>, std::optional<Bytes>>> got;
        PersistentService::DownloadData(3, [&](const std::string& result, const auto& m, const auto& p) {
            got = {result, m, p};
        });
        Await(got);
        EXPECT_THAT(std::get<0>(*got), testing::StartsWith(test.result)) << test.locations;
        EXPECT_EQ(std::get<1>(*got), test.main) << test.locations;
        EXPECT_EQ(std::get<2>(*got), test.patch) << test.locations;
        EXPECT_EQ(std::ssize(peer.Requests()), test.requests) << test.locations;
        EXPECT_EQ(peer.Requests().at(0).Header("SaveFileVersion"), "3");
    }
}

TEST_F(CloudSaveTest, FriendsSavesAreAskedForByEscapedIdAndDecipheredWithTheirKey) {
    const std::string friendId = "98/76 54";
    const Bytes text = RC4::EncryptOptimize(Utf8("their-save"), PersistentService::calcSeed(friendId));
    peer.When("GET", "/save/friend/98%2F76%2054")
        .Answer(200, R"({"baseURL":")" + peer.Url("/f/") + R"(","mainSaveFileURL":"m"})");
    peer.When("GET", "/f/m").Answer(200, std::string{text.begin(), text.end()});
    std::optional<std::pair<std::string, std::optional<Bytes>>> got;
    PersistentService::DownloadFriendData(1, friendId, [&](const std::string& result, const auto& m, const auto&) {
        got = {result, m};
    });
    EXPECT_EQ(Await(got).first, "OK");
    EXPECT_EQ(got->second, Utf8("their-save"));
    EXPECT_THAT(reports, testing::ElementsAre("DownloadFriend:Main OK:1"));
}
