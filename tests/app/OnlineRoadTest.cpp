/*
 * Tests how a server address is read from text and how sign-in answers on a desktop. The address
 * cases run through ParseServer without an app, while the sign-in test works on the fixture's app
 * and gathers its answers through one shared callback.
 */
#include "app/OnlineRoad.h"

#include <gtest/gtest.h>

#include "sdk/login/LoginManager.h"
#include "services/ZarnLoginManager.h"
#include "support/AppTest.h"

namespace {

using OnlineRoad::ServerAddress;

TEST(OnlineRoadTest, ReadsHostAndPortAndRefusesAnythingElse) {
    struct Case {
        std::string_view text;
        std::optional<ServerAddress> address;
    };
    // Ports 1 and 65535 are the accepted ends of the range, 0 and 65536 the first values refused
    // beyond them. "[::1]:65535" splits at its last colon and keeps the brackets in the host, and
    // "host:12ab" is refused, not read as port 12.
    const Case cases[] = {
        {"127.0.0.1:20126", ServerAddress{"127.0.0.1", 20126}},
        {"lobby.example:1", ServerAddress{"lobby.example", 1}},
        {"[::1]:65535", ServerAddress{"[::1]", 65535}},
        {"127.0.0.1", std::nullopt},
        {":20126", std::nullopt},
        {"host:", std::nullopt},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:12ab", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& test : cases) EXPECT_EQ(OnlineRoad::ParseServer(test.text), test.address) << test.text;
}

class LoginGlueTest : public AppTest {};

TEST_F(LoginGlueTest, ADesktopHasNoProviderButTheDeviceAndSaysSo) {
    std::vector<ZuvLoginInfo> answers;
    const Callback<ZuvLoginInfo> keep{Unowned, [&](const ZuvLoginInfo& info) { answers.push_back(info); }};
    const auto glue = ZarnLoginManager::Instance();
    for (const LoginType type :
         {LoginType::WeChat, LoginType::Toutiao, LoginType::Facebook, LoginType::Google, LoginType::Apple}) {
        glue->GetLoginInfo(type, keep);
        glue->Bind(type, keep);
    }
    // Five types, each through GetLoginInfo and Bind, make 10 answers, all in without a frame
    // being stepped.
    ASSERT_EQ(answers.size(), 10u);
    for (const ZuvLoginInfo& answer : answers) EXPECT_EQ(answer.error, "8001");

    // The device is always there, and the game has no account service to sign it in at.
    Zuv::LoginManager::Instance().SetDeviceID("abc");
    glue->GetLoginInfo(LoginType::Device, keep);
    // Had the device given no answer, back() would still hold the loop's last "8001" and fail
    // here.
    EXPECT_EQ(answers.back().error, "1001");
    glue->LoginOut({Unowned, [&](bool isOut) { EXPECT_TRUE(isOut); }});
    EXPECT_FALSE(glue->isDeviceLogining);
}

}  // namespace
