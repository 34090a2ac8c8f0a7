#include "devtools/samples/LoginSamples.h"

#include "devtools/samples/Credentials.h"
#include "devtools/samples/StoreSamples.h"
#include "sdk/core/SdkTest.h"
#include "sdk/iap/IAPManager.h"
#include "support/ScriptedPurchase.h"

namespace {

using LoginSamplesTest = SdkTest;
using Zuv::LoginManager;
using Zuv::LoginSDKEnum;

// Up to four characters the whole value is hidden, so "abcd" shows none of itself and "abcde"
// shows its first four. The mask has a fixed length and does not tell how long the value was. In a
// table the keys stay readable and each value is masked by the same rule. No value at all differs
// from an empty one: it gives an empty text, or "null" for a table.
TEST(Credentials, OnlyTheFirstFourCharactersShow) {
    EXPECT_EQ(MaskCredential(std::nullopt), "");
    EXPECT_EQ(MaskCredential(std::string{}), "****");
    EXPECT_EQ(MaskCredential(std::string{"abcd"}), "****");
    EXPECT_EQ(MaskCredential(std::string{"abcde"}), "abcd****");
    EXPECT_EQ(MaskedTable(std::nullopt), "null");
    EXPECT_EQ(MaskedTable(Zuv::LoginTable{{"token", "secret-token"}, {"id", "7"}}),
              R"({"id":"****","token":"secr****"})");
}

// Looks a label up in a fresh list and, unlike Press, does not run the action. Buttons come and go
// with the sample's state, so a list kept from earlier would be out of date.
bool Offers(EngageSample& sample, const std::string& label) {
    for (const auto& [text, action] : sample.Buttons()) {
        if (text == label) return true;
    }
    return false;
}

TEST_F(LoginSamplesTest, TheGameSampleOffersTheDeviceAndTheTextMessageStandInOnADesktop) {
    const auto sample = Spawn(R"(<LoginSampleV2 name="Sample"/>)")->Require<LoginSampleV2>();
    EXPECT_EQ(LoginSampleV2::Instance(), sample.Get());
    EXPECT_TRUE(Offers(*sample, "Set Orientation Portrait"));
    EXPECT_FALSE(Offers(*sample, "Device登录"));
    ASSERT_TRUE(sample->Press("Init LoginManager"));
    // The order matters for the rest of the test: index 0 is the text message and index 1 the
    // device.
    EXPECT_EQ(sample->m_availSDKEnum, (std::vector{LoginSDKEnum::SMSLoginSDKInfo, LoginSDKEnum::DeviceLoginSDKInfo}));
    EXPECT_EQ(CountLines("AvailSDK:2"), 1);
    EXPECT_TRUE(Offers(*sample, "拉起短信"));
    EXPECT_FALSE(Offers(*sample, "Set Orientation Portrait"));
    // The label names the provider in use, so it changes with every press: first from 0 to 1, then
    // past the end back to 0.
    ASSERT_TRUE(sample->Press("切换SDK:SMSLoginSDKInfo"));
    EXPECT_EQ(sample->Current(), LoginSDKEnum::DeviceLoginSDKInfo);
    EXPECT_TRUE(Offers(*sample, "Device登录"));
    ASSERT_TRUE(sample->Press("切换SDK:DeviceLoginSDKInfo"));
    EXPECT_EQ(sample->Current(), LoginSDKEnum::SMSLoginSDKInfo) << "round to the first";
    // The list has two entries, so 5 is no valid index; Current still has to answer with one of
    // them, the second.
    sample->sdkIndex = 5;
    EXPECT_EQ(sample->Current(), LoginSDKEnum::DeviceLoginSDKInfo) << "past the end";

    // A login's tokens are held and shown masked; the one-shot handler is gone after its answer.
    ASSERT_TRUE(sample->Press("拉起第三方登录 DeviceLoginSDKInfo"));
    // The output holds one line, with the token cut to its first four characters, while Core keeps
    // the tokens for the steps that follow.
    ASSERT_EQ(sample->m_output.size(), 1u);
    EXPECT_EQ(sample->m_output[0], "SDKToken:  andr****");
    ASSERT_TRUE(sample->Core().tokens);
    // A second answer is raised by hand. The output stays at one line, so the handler took itself
    // off after the first.
    LoginManager::Instance().OnLogin(0, "", {{"token", "elsewhere"}});
    EXPECT_EQ(sample->m_output.size(), 1u);

    // Without an account service the sign-in fails, and says so in the output.
    ASSERT_TRUE(sample->Press("使用第三方登录DeviceLoginSDKInfo"));
    EXPECT_EQ(sample->m_output.back(), "1001 The account service cannot be reached. - {}");

    // Nobody is signed in: no transfer token comes, and even its absence shows masked.
    ASSERT_TRUE(sample->Press("使用关联码"));
    EXPECT_EQ(CountLines("获得transtoken:****"), 1);

    // A transfer token is needed for these two.
    ExpectError("transtoken is null");
    // Back to the text-message provider. With no transfer token at hand, the two presses end in
    // one expected error and one "Token is null" line instead of a request.
    sample->sdkIndex = 0;
    ASSERT_TRUE(sample->Press("使用bind 冲突的transtoken登录"));
    ASSERT_TRUE(sample->Press("解绑本地同时迁移"));
    EXPECT_EQ(CountLines("Token is null"), 1);
}

TEST_F(LoginSamplesTest, TheSmsCodeIsSubmittedOnlyOnceTheHooksExistAndACodeIsTyped) {
    const auto sample = Spawn(R"(<LoginSampleV2 name="Sample" PhoneId="13800000000"/>)")->Require<LoginSampleV2>();
    sample->InitSDK();
    // The provider list is set by hand, so the sample offers the text-message buttons alone.
    sample->m_availSDKEnum = {LoginSDKEnum::SMSLoginSDKInfo};
    sample->SMSCode = "1234";
    // A code is typed already, but the window's hooks do not exist until the sign-in button is
    // pressed, so there is nothing to submit it to.
    EXPECT_FALSE(Offers(*sample, "提交短信验证码"));
    ASSERT_TRUE(sample->Press("拉起短信"));
    ASSERT_TRUE(sample->m_smsUI);
    std::vector<std::string> verified, requested;
    // The hooks are replaced after the press, since the press creates m_smsUI. From here the calls
    // end in these recorders and no longer at the provider.
    sample->m_smsUI->Verify = [&](const std::string& zone, const std::string& phone, const std::string& code) {
        verified = {zone, phone, code};
    };
    sample->m_smsUI->RequestToken = [&](const std::string& zone, const std::string& phone, auto answer) {
        requested = {zone, phone};
        // Answering 0 at once lets the sample's own reply run, which writes the "req token:0" line
        // checked below.
        answer(0);
    };
    ASSERT_TRUE(sample->Press("提交短信验证码"));
    EXPECT_EQ(verified, (std::vector<std::string>{"86", "13800000000", "1234"}));
    // Opening the window asks for a code for the sample's own number; the zone "86" comes along
    // although the test never set it.
    sample->m_smsUI->Open();
    EXPECT_EQ(requested, (std::vector<std::string>{"86", "13800000000"}));
    EXPECT_EQ(CountLines("req token:0"), 1);
}

// The desktop's text-message sign-in opens the window the sample hands it, refuses to send to the number, and ends the
// sign-in refused, once; without a window, or on a code submitted while it waits, it refuses too.
TEST_F(LoginSamplesTest, TheTextMessageStandInAsksTheSamplesWindowAndRefusesWhatADesktopCannotSend) {
    const auto sample = Spawn(R"(<LoginSampleV2 name="Sample" PhoneId="13800000000"/>)")->Require<LoginSampleV2>();
    sample->InitSDK();
    ASSERT_EQ(sample->Current(), LoginSDKEnum::SMSLoginSDKInfo);
    ASSERT_TRUE(sample->Press("拉起短信"));
    // Two answers come from one press: 8300 for the request to send a code, then 8401 for the
    // sign-in as a whole.
    EXPECT_EQ(CountLines("req token:8300"), 1);
    ASSERT_EQ(sample->m_output.size(), 1u);
    EXPECT_TRUE(sample->m_output[0].starts_with("[Login]8401 ")) << sample->m_output[0];
    // A hyphen makes the number malformed, so the request is answered with 8303 instead of 8300.
    // The sign-in still ends with one more line of output.
    sample->PhoneId = "138-0000";
    ASSERT_TRUE(sample->Press("拉起短信"));
    EXPECT_EQ(CountLines("req token:8303"), 1);
    EXPECT_EQ(sample->m_output.size(), 2u);

    const auto provider = std::make_shared<ProviderStandIns::SmsLogin>();
    std::vector<int32_t> answers;
    // The lambda writes into answers by reference, so answers has to outlive the provider's last
    // reply.
    const Callback<int32_t, Zuv::LoginTable> record{Unowned, [&](int32_t code, auto) { answers.push_back(code); }};
    provider->Authorise(record);
    EXPECT_EQ(answers, std::vector<int32_t>{8401}) << "no window";
    const auto window = std::make_shared<SMScustomUI>();
    window->numberSource = [] { return std::nullopt; };  // no number: the provider waits for a code
    provider->SetOptions({{"CUSTOM_UI", window}});
    provider->Authorise(record);
    // Still the single answer from before: the second sign-in is open and waiting.
    EXPECT_EQ(answers.size(), 1u);
    // The first code ends the waiting sign-in with a refusal. The second finds none waiting and
    // must not answer again.
    window->SubmitCode("86", "13800000000", "123456");
    window->SubmitCode("86", "13800000000", "123456");
    EXPECT_EQ(answers, (std::vector<int32_t>{8401, 8401})) << "answered once";
    // A number needs a zone, and sixteen digits are too many.
    EXPECT_TRUE(ProviderStandIns::SmsLogin::IsPhoneNumber("852", "98765432"));
    EXPECT_FALSE(ProviderStandIns::SmsLogin::IsPhoneNumber("", "98765432"));
    EXPECT_FALSE(ProviderStandIns::SmsLogin::IsPhoneNumber("86", "1234567890123456"));
}

// The hooks ask nothing when no sample gives a number, and raise nothing that nobody listens to.
TEST_F(LoginSamplesTest, TheSmsHooksWithoutASampleOrListenersDoNothing) {
    // No sample is spawned here, so the window finds no number to ask with, and Open must not
    // reach the hook although it is set.
    SMScustomUI ui;
    bool asked = false;
    ui.RequestToken = [&](const std::string&, const std::string&, auto) { asked = true; };
    ui.Open();
    EXPECT_FALSE(asked);
    // None of the hooks is set on this one, so each has to be checked before it is called.
    SMScustomUI silent;
    silent.Open();
    silent.SubmitCode("86", "1", "2");
}

// A sample's handlers go with its scene: a login answer after it is gone reaches nobody.
TEST_F(LoginSamplesTest, AGoneSampleHearsNoMoreAnswers) {
    const auto sample = Spawn(R"(<LoginSampleV2 name="Sample"/>)")->Require<LoginSampleV2>();
    sample->InitSDK();
    // The step lets the destruction finish, so the sample has taken its handlers off before the
    // answers below are raised.
    Destroy(sample->object);
    Step();
    EXPECT_EQ(LoginSampleV2::Instance(), nullptr);
    // Were a handler still attached, these calls would run code on a sample that no longer exists.
    // HasListeners then confirms that the list itself is empty.
    LoginManager::Instance().OnSignin(0, "", {});
    LoginManager::Instance().OnSDKAccountChange(LoginSDKEnum::DeviceLoginSDKInfo, 0, {{"token", "x"}});
    EXPECT_FALSE(LoginManager::Instance().OnSignin.HasListeners());
}

TEST_F(LoginSamplesTest, TheAccountKitSampleLeavesTheGameWhenASwitchFails) {
    const auto sample = Spawn(R"(<LoginSampleMsdk name="Sample"/>)")->Require<LoginSampleMsdk>();
    ASSERT_TRUE(sample->Press("Init LoginManager"));
    sample->EnterGame();
    // The manager asks the sample through this hook whether a game is running; EnterGame makes it
    // answer yes.
    ASSERT_TRUE(LoginManager::Instance().OnSDKCheckInGame());
    // The event is raised by hand, as if the kit had noticed a different account, and it must open
    // the choice dialog.
    sample->HandlerMSDKAccountDiffer(ProviderStandIns::DiffAccountEvent::ShowAccountSelector);
    ASSERT_TRUE(sample->dialogVisible);
    EXPECT_EQ(sample->dialogContent, "AccountChanged \n select user");
    ASSERT_TRUE(sample->Press("new account"));  // the desktop's kit has no other account: the switch fails
    EXPECT_FALSE(sample->dialogVisible);
    EXPECT_FALSE(sample->m_inGame);
    // The last five lines hold the chain in order: the switch is tried, the kit reports its
    // failure, the sample logs out and then leaves the game. Counting back from the end needs at
    // least five lines in the log.
    const std::vector<std::string> tail(sample->m_logs.end() - 5, sample->m_logs.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"SwitchUser:change", "MSDK Account differ: SwitchAccountFailed",
                                              "Switch User failed", "login manager logout", "[Exit Game]"}));
}

TEST_F(LoginSamplesTest, EachDialogRunsOnlyItsOwnAction) {
    const auto sample = Spawn(R"(<LoginSampleMsdk name="Sample"/>)")->Require<LoginSampleMsdk>();
    std::vector<std::string> ran;
    sample->ShowDialog(
        "first", "yes", "no", [&] { ran.push_back("first yes"); }, [&] { ran.push_back("first no"); });
    // The second dialog takes the first one's place without running either of its actions. Its
    // cancel action is empty, and pressing it must simply close the dialog.
    sample->ShowDialog("second", "ok", "cancel", [&] { ran.push_back("second ok"); }, {});
    ASSERT_TRUE(sample->Press("cancel"));
    EXPECT_TRUE(ran.empty());
    // Press returns false when no button carries the label.
    ASSERT_FALSE(sample->Press("ok")) << "the dialog has closed";
    sample->SigninToGame();
    EXPECT_EQ(sample->m_logs.back(), "[Exit Game]") << "no auto-login tokens on a desktop";
}

TEST_F(LoginSamplesTest, TheStoreSampleCyclesItsProductsAndBuysNothingWithoutThem) {
    // The product list and the selected index are static and may hold what another test left, so
    // both are set before use.
    IAPTest::Products().clear();
    const auto sample = Spawn(R"(<IAPTest name="Sample"/>)")->Require<IAPTest>();
    // With an empty list, stepping to the next product has nothing to wrap around on; it must
    // leave things as they are.
    sample->ChangeSKU();  // no products: nothing to choose
    sample->BuyAnotherButtonClicked();
    EXPECT_TRUE(sample->m_callbackinfo.empty());
    for (const char* sku : {"a", "b", "c"}) IAPTest::Products().push_back({sku, sku, sku, 1, "CNY"});
    IAPTest::SelectedIndex() = 0;
    std::vector<int32_t> seen;
    for (int press = 0; press < 3; ++press) {
        // From index 0 the three presses give 1, 2 and, past the last product, 0 again.
        sample->ChangeSKU();
        seen.push_back(IAPTest::SelectedIndex());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 0}));
    // The index is back on "a", and the button's text joins the product's texts with the price and
    // currency, "1CNY".
    EXPECT_EQ(sample->buybutton1, "a\na\n1CNY");
    sample->BuyAnotherButtonClicked();
    Step();
    ASSERT_FALSE(sample->m_callbackinfo.empty());
    // No user was set on the store module, so the purchase fails with that reason and no order
    // ids.
    EXPECT_EQ(sample->m_callbackinfo.back(), "[result] result:Failed:userid is empty or null. id: orderids:[]");
    EXPECT_FALSE(sample->Press("SDK: store")) << "the SDK list is filled only once the module has started";
}

// Without a store both queries say so; with one, the details list every deal and the subscriptions only those of a
// subscription product.
TEST_F(LoginSamplesTest, TheStoreSampleListsAllDetailsAndTheSubscriptionsAlone) {
    using Type = Zuv::IAPProductInfo::ProductType;
    IAPTest::Products() = {{"coins", "coins", "coins", 1, "CNY", Type::Consumable},
                           {"pass", "pass", "pass", 3, "CNY", Type::Subscription}};
    auto& module = Zuv::IAPManager::Instance();
    module.SetIAPUser("7");
    const auto bare = Spawn(R"(<IAPTest name="Bare"/>)")->Require<IAPTest>();
    // No store is set yet, so both queries must answer with a reason instead of staying silent.
    ASSERT_TRUE(bare->Press("All details"));
    ASSERT_TRUE(bare->Press("Subscriptions"));
    EXPECT_EQ(CountLines("[IAPTest]GetAllDetails:Failed:no store on this platform."), 1);
    EXPECT_EQ(CountLines("[IAPTest]GetSubscription:Failed:no store on this platform."), 1);

    ScriptedPurchase shop;
    // The store has to be in place before Init, and Init has to know the products before anything
    // is bought.
    module.SetStore(shop.MakeSDK());
    module.Init(IAPTest::Products(), {});
    module.PurchaseItem("coins", {});
    module.PurchaseItem("pass", {});
    Step(4);
    // Both deals are verified and still open: coins as T7-1 and pass as T7-2.
    ASSERT_EQ(shop.verified.size(), 2u);
    // Closes the coins deal alone, which leaves T7-2 for the sample's start to close.
    module.MakePurchaseProcessed({"T7-1"}, {});
    Step(2);
    const auto sample = Spawn(R"(<IAPTest name="Sample"/>)")->Require<IAPTest>();
    Step(4);  // its start marks the open deal processed too
    ASSERT_TRUE(shop.verified.empty());
    // A third deal, T7-3, is bought after the sample's start, so it stays open. Now T7-1 and T7-2
    // are processed and T7-3 is not, which is what both lists below have to show.
    module.PurchaseItem("pass", {});
    Step(4);
    ASSERT_TRUE(sample->Press("All details"));
    ASSERT_TRUE(sample->Press("Subscriptions"));
    Step(2);
    EXPECT_EQ(CountLines(R"(GetAllDetails:{"unprocessed":[{"TransactionID":"T7-3","PayItem":"pass")"), 1);
    EXPECT_EQ(CountLines(R"("processed":[{"TransactionID":"T7-1","PayItem":"coins")"), 1);
    // The subscription list holds the two pass deals, the newest first, each with its own
    // processed flag.
    EXPECT_EQ(CountLines(R"([{"TransactionID":"T7-3","PayItem":"pass","ExtraInfo":"","ZUVOrderID":"O3",)"
                         R"("processed":false},{"TransactionID":"T7-2","PayItem":"pass","ExtraInfo":"",)"
                         R"("ZUVOrderID":"O2","processed":true}])"),
              1);
    // In the subscription list the flag follows the order id. The coins deal must not occur in
    // that form, which shows it was left out.
    EXPECT_EQ(CountLines(R"("TransactionID":"T7-1","PayItem":"coins","ExtraInfo":"","ZUVOrderID":"O1","processed")"),
              0);
}

// The purchase queries list the open and the processed deals as the service has them, and only list them: asking for
// the open deals leaves them open.
TEST_F(LoginSamplesTest, TheStoreSampleListsOpenAndProcessedDealsWithoutClosingAny) {
    using Type = Zuv::IAPProductInfo::ProductType;
    IAPTest::Products() = {{"coins", "coins", "coins", 1, "CNY", Type::Consumable},
                           {"pass", "pass", "pass", 3, "CNY", Type::Subscription}};
    auto& module = Zuv::IAPManager::Instance();
    module.SetIAPUser("7");
    const auto bare = Spawn(R"(<IAPTest name="Bare"/>)")->Require<IAPTest>();
    for (const char* button : {"All purchases", "Unprocessed", "Restore"}) ASSERT_TRUE(bare->Press(button)) << button;
    EXPECT_EQ(CountLines("[IAPTest]GetAllPurchase:Failed:no store on this platform."), 1);
    EXPECT_EQ(CountLines("[IAPTest]GetUnProcessed:Failed:no store on this platform."), 1);
    EXPECT_EQ(CountLines("[IAPTest]RestorePurchase result:Failed:no store on this platform."), 1);

    ScriptedPurchase shop;
    module.SetStore(shop.MakeSDK());
    module.Init(IAPTest::Products(), {});
    // The sample is started before anything is bought, because its start marks open deals as
    // processed and would close the ones this test wants open.
    const auto sample = Spawn(R"(<IAPTest name="Sample"/>)")->Require<IAPTest>();
    Step(4);
    module.PurchaseItem("coins", {});
    module.PurchaseItem("pass", {});
    Step(4);
    module.MakePurchaseProcessed({"T7-1"}, {});
    Step(2);
    // T7-1 has just been closed, so only T7-2 is left open.
    ASSERT_EQ(shop.verified.size(), 1u);
    // Both texts begin with the list's opening bracket, so they match a deal only when it stands
    // first in its list.
    const std::string open = R"([{"TransactionID":"T7-2","PayItem":"pass","ExtraInfo":"","ZUVOrderID":"O2")";
    const std::string done = R"([{"TransactionID":"T7-1","PayItem":"coins","ExtraInfo":"","ZUVOrderID":"O1")";

    ASSERT_TRUE(sample->Press("Unprocessed"));
    Step(4);
    // The open list shows T7-2 once and not the closed T7-1. The store's own records must be the
    // same as before the press.
    EXPECT_EQ(CountLines(open), 1);
    EXPECT_EQ(CountLines(done), 0);
    EXPECT_EQ(shop.verified.size(), 1u) << "the open deal stays open";
    EXPECT_EQ(shop.processed, std::vector<std::string>{"T7-1"});

    ASSERT_TRUE(sample->Press("All purchases"));
    Step(4);
    // The counts add up over the whole log: the open deal is now listed a second time, the
    // processed one for the first.
    EXPECT_EQ(CountLines(open), 2);
    EXPECT_EQ(CountLines(done), 1);

    ASSERT_TRUE(sample->Press("Restore"));
    Step(4);
    EXPECT_EQ(CountLines("[IAPTest]RestorePurchase result:OK"), 1);
    // These lines carry the restore button's own prefix, so the lists printed by the earlier
    // presses do not count here.
    EXPECT_EQ(CountLines("[IAPTest]unprocessedlist:" + open), 1);
    EXPECT_EQ(CountLines("[IAPTest]processedlist:" + done), 1);
    EXPECT_EQ(shop.verified.size(), 1u);
}

// The old client id's purchases are moved once; the remembered move is not asked again, a refusal says why, and an id
// that could change the service's address is never sent.
TEST_F(LoginSamplesTest, TheStoreSampleMovesTheOldClientsPurchasesOnce) {
    const auto sample = Spawn(R"(<IAPTest name="Sample"/>)")->Require<IAPTest>();
    ASSERT_TRUE(sample->Press("Update client id"));
    // Without a store the move fails and must not be remembered as done, or the press after
    // SetStore would send nothing.
    EXPECT_EQ(CountLines("[IAPTest]UpdateClientID result:Failed:no store on this platform."), 1);
    ScriptedPurchase shop;
    auto& module = Zuv::IAPManager::Instance();
    module.SetStore(shop.MakeSDK());
    ASSERT_TRUE(sample->Press("Update client id"));
    Step(2);
    ASSERT_TRUE(sample->Press("Update client id"));
    Step(2);
    // Both presses are answered with OK, but the second answer comes from memory: the shop saw a
    // single move, recorded as old id, ">" and new id.
    EXPECT_EQ(CountLines("[IAPTest]UpdateClientID result:OK"), 2);
    EXPECT_EQ(shop.clientMoves, std::vector<std::string>{"sample-old-client>10001"}) << "asked once";

    std::vector<std::string> answers;
    const Callback<std::string> record{Unowned, [&](std::string result) { answers.push_back(result); }};
    shop.refuseClientMove = true;
    module.UpdateClientID("other-client", record);
    // This id would alter the path of a request address, and the next one is empty. Both are
    // turned down before anything is sent.
    module.UpdateClientID("../clientid/update/x", record);
    module.UpdateClientID("", record);
    Step(2);
    // The answers do not follow the order of the calls. The two bad ids are refused on the spot,
    // while the first call's refusal has to come back from the service.
    EXPECT_EQ(answers, (std::vector<std::string>{"Failed:the old client id is not one",
                                                 "Failed:the old client id is not one", "Failed:unknown client id"}));
    // One move from the buttons and one for "other-client", which was sent and then refused.
    EXPECT_EQ(shop.clientMoves.size(), 2u);
}

TEST_F(LoginSamplesTest, TheCurrencySampleAppendsItsCatalogueAtEachCreationAndFailsWithoutAKit) {
    const auto first = Spawn(R"(<MidasIAPTest name="One"/>)")->Require<MidasIAPTest>();
    Spawn(R"(<MidasIAPTest name="Two"/>)");
    // The catalogue is static and each creation appends its five products, so two samples make
    // ten.
    ASSERT_EQ(MidasIAPTest::m_cpProducts().size(), 10u);
    EXPECT_EQ(MidasIAPTest::m_cpProducts()[1].description, "100学费");
    EXPECT_EQ(MidasIAPTest::m_cpProducts()[1].price, 1);
    // Choosing an item, like the button after it, adds nothing to the output; only paying does.
    ASSERT_TRUE(first->Press("Item :com.henhouse.sample.tuition\n1880学费"));
    ASSERT_TRUE(first->Press("BuyItem:100学费"));  // does nothing
    EXPECT_TRUE(first->m_info.empty());
    ASSERT_TRUE(first->Press("Pay 1"));
    // The payment ends at once with -1 and an empty order id, because the desktop has no kit to
    // pass it to.
    EXPECT_EQ(first->m_info.back(), "Pay 1 Result code:-1 orderid: err:no game-currency payment kit on this platform");
}

}  // namespace
