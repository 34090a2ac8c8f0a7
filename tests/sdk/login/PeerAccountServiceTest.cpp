#include "peers/WebServices.h"
#include "sdk/login/HttpWebTransport.h"
#include "sdk/web/WebTest.h"

namespace {

// The game's account client against the account service that henhouse-peer serves.
class PeerAccountServiceTest : public WebTest {
protected:
    // Asks and steps until the answer comes.
    Zuv::AccountAnswer Ask(Zuv::AccountClient& client,
                           void (Zuv::AccountClient::*operation)(Zuv::AccountClient::Done)) {
        std::optional<Zuv::AccountAnswer> answer;
        (client.*operation)({Unowned, [&](const Zuv::AccountAnswer& got) { answer = got; }});
        EXPECT_TRUE(WaitUntil([&] { return answer.has_value(); }, 60));
        return answer.value_or(Zuv::AccountAnswer{-1});
    }
    Zuv::AccountAnswer SignIn(Zuv::AccountClient& client, const std::string& provider, const std::string& token) {
        std::optional<Zuv::AccountAnswer> answer;
        client.SignIn(provider, {{"token", token}}, {Unowned, [&](const Zuv::AccountAnswer& got) { answer = got; }});
        EXPECT_TRUE(WaitUntil([&] { return answer.has_value(); }, 60));
        if (answer && answer->code == 0) client.SetSession(answer->fields.at("session"));
        return answer.value_or(Zuv::AccountAnswer{-1});
    }
    Zuv::AccountAnswer Bind(Zuv::AccountClient& client, const std::string& provider, const std::string& token) {
        std::optional<Zuv::AccountAnswer> answer;
        client.Bind(provider, {{"token", token}}, false,
                    {Unowned, [&](const Zuv::AccountAnswer& got) { answer = got; }});
        EXPECT_TRUE(WaitUntil([&] { return answer.has_value(); }, 60));
        return answer.value_or(Zuv::AccountAnswer{-1});
    }

    WebServices services{"127.0.0.1", 0};
    std::shared_ptr<Zuv::AccountClient> phone = Zuv::MakeAccountClient(services.BaseUrl() + "/account/");
    std::shared_ptr<Zuv::AccountClient> tablet = Zuv::MakeAccountClient(services.BaseUrl() + "/account/");
};

TEST_F(PeerAccountServiceTest, ADeviceKeepsItsAccountAndASignOutEndsTheSession) {
    const Zuv::AccountAnswer first = SignIn(*phone, "device", "android-1");
    ASSERT_EQ(first.code, 0);
    EXPECT_TRUE(first.isNew);
    const Zuv::AccountAnswer account = Ask(*phone, &Zuv::AccountClient::GetAccount);
    ASSERT_EQ(account.code, 0);
    const std::string userid = account.fields.at("userid");

    EXPECT_EQ(Ask(*phone, &Zuv::AccountClient::Logout).code, 0);
    EXPECT_EQ(Ask(*phone, &Zuv::AccountClient::GetAccount).code, 8404) << "the ended session";
    phone->SetSession({});
    EXPECT_EQ(Ask(*phone, &Zuv::AccountClient::GetAccount).code, 8403) << "no session";

    const Zuv::AccountAnswer again = SignIn(*phone, "device", "android-1");
    ASSERT_EQ(again.code, 0);
    EXPECT_FALSE(again.isNew);
    EXPECT_NE(again.fields.at("session"), first.fields.at("session"));
    EXPECT_EQ(Ask(*phone, &Zuv::AccountClient::GetAccount).fields.at("userid"), userid);
    EXPECT_EQ(SignIn(*tablet, "device", "").code, 8401) << "a sign-in needs its token";
}

TEST_F(PeerAccountServiceTest, ABoundSignInBelongsToItsAccountUntilItIsTransferred) {
    ASSERT_EQ(SignIn(*phone, "device", "android-1").code, 0);
    ASSERT_EQ(Bind(*phone, "google", "g-1").code, 0);
    ASSERT_EQ(SignIn(*tablet, "device", "android-2").code, 0);
    const Zuv::AccountAnswer conflict = Bind(*tablet, "google", "g-1");
    ASSERT_EQ(conflict.code, 8701);
    ASSERT_TRUE(conflict.fields.contains("transtoken"));

    std::optional<Zuv::AccountAnswer> moved;
    tablet->Transfer("google", conflict.fields.at("transtoken"),
                     {Unowned, [&](const Zuv::AccountAnswer& got) { moved = got; }});
    ASSERT_TRUE(WaitUntil([&] { return moved.has_value(); }, 60));
    EXPECT_EQ(moved->code, 0);
    const std::string tabletUser = Ask(*tablet, &Zuv::AccountClient::GetAccount).fields.at("userid");
    EXPECT_EQ(SignIn(*phone, "google", "g-1").code, 0);
    EXPECT_EQ(Ask(*phone, &Zuv::AccountClient::GetAccount).fields.at("userid"), tabletUser)
        << "the Google sign-in now opens the tablet's account";
}

}  // namespace
