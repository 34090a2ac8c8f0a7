/*
 * Drives the debug UI's sample pages through the events and draw commands a browser would exchange
 * with it, and checks what the pages then show. The fixture copies the latest drawing into a
 * frame; its helpers look up a control there by its visible text, send an event to that control's
 * id and draw again. Native answers and the store are scripted, so results arrive when a test
 * steps frames, after which it has to draw again to see them. Some tests swap in a second UI to
 * check what outlives the first.
 */
#include "devtools/debugui/DevToolService.h"
#include "sdk/core/bridge/APIDispatcher.h"
#include "sdk/core/bridge/ZuvNative.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/iap/IAPManager.h"
#include "support/AppTest.h"
#include "support/ScriptedNativeSide.h"
#include "support/ScriptedPurchase.h"

namespace json = boost::json;

namespace {

// The debug UI as the browser sees it: a page is opened from the sidebar, drawn, and its buttons pressed by label.
class SamplePages : public AppTest {
protected:
    // The raw pointer is taken before the move because the bridge owns the object afterwards. The
    // bridge is installed before init so that init already finds the scripted side. The member
    // main is constructed before this body runs, while pages are opened later, from the tests.
    SamplePages() {
        auto scripted = std::make_unique<ScriptedNativeSide>();
        side = scripted.get();
        Zuv::NativeBridge::Install(std::move(scripted));
        Zuv::ZuvNativeAndroid::init();
    }

    // Draws once before the click and once after it, so the helpers that follow search the opened
    // page and not the sidebar's earlier drawing. The event goes to the id "main" with the page id
    // as its value.
    void Open(const std::string& pageId) {
        Draw();
        ASSERT_TRUE(main.dispatchEvent({"main", "click", json::value(pageId)}));
        ASSERT_NE(main.Selected(), nullptr);
        Draw();
    }
    // Assigning frame replaces the vector, which invalidates references and iterators into it. A
    // loop over frame must therefore return right after calling this, as Press and Finish do.
    const std::vector<UIDrawCmd>& Draw() {
        frame = main.RefreshFrame().draw_commands;
        return frame;
    }
    // Every text, label and value on the page, in drawing order.
    std::vector<std::string> Texts() const {
        // A command carrying both keys adds two entries, label first. Missing keys and values that
        // are not strings are skipped.
        std::vector<std::string> out;
        for (const auto& cmd : frame) {
            for (const char* key : {"label", "text"}) {
                if (const auto* value = cmd.parameters.if_contains(key); value && value->is_string()) {
                    out.emplace_back(value->get_string());
                }
            }
        }
        return out;
    }
    // Compares whole strings: "Is Sandbox/TestFlight: " does not match once "False" is appended,
    // so the two states can be told apart.
    bool Shows(const std::string& text) const { return std::ranges::count(Texts(), text) > 0; }
    // Resolves the label to an id in the last drawing, and the first matching button wins. The
    // label must match exactly, so pressing a button that shows its state also checks that state.
    void Press(const std::string& label) {
        for (const auto& cmd : frame) {
            const auto* text = cmd.parameters.if_contains("text");
            if (cmd.cmd != UIDrawCmdType::Button || !text || *text != json::value(label)) continue;
            ASSERT_TRUE(main.dispatchEvent({std::string(cmd.parameters.at("id").as_string()), "click", nullptr}));
            Draw();
            return;
        }
        FAIL() << "no button " << label;
    }
    // Searches for a fragment, unlike Shows, because result panels wrap their text in markup and
    // further details.
    bool HtmlHas(const std::string& text) const {
        return std::ranges::any_of(frame, [&](const UIDrawCmd& cmd) {
            const auto* html = cmd.parameters.if_contains("html");
            return html && html->is_string() && std::string_view{html->get_string()}.find(text) != std::string::npos;
        });
    }
    // Simulates the end of typing by sending the whole text in one "finish" event. Considers Input
    // commands and not FormInput ones, and expects a label on those it examines, since at() throws
    // for a missing key.
    void Finish(const std::string& label, const std::string& text) {
        for (const auto& cmd : frame) {
            if (cmd.cmd != UIDrawCmdType::Input || cmd.parameters.at("label") != json::value(label)) continue;
            ASSERT_TRUE(
                main.dispatchEvent({std::string(cmd.parameters.at("id").as_string()), "finish", json::value(text)}));
            Draw();
            return;
        }
        FAIL() << "no field " << label;
    }
    std::string InputValue(const std::string& label) const {
        for (const auto& cmd : frame) {
            if (cmd.cmd == UIDrawCmdType::Input && cmd.parameters.at("label") == json::value(label)) {
                return std::string(cmd.parameters.at("text").as_string());
            }
        }
        // A marker in place of an empty string, so that a missing field differs from an empty one
        // in a comparison.
        return "<none>";
    }

    // Not owned: the installed bridge holds the object. Tests use it to script answers and to read
    // back the requests made.
    ScriptedNativeSide* side;
    DevToolUIMain main;
    // A copy that does not follow main by itself. After an event raised outside the helpers, or
    // after stepping, it is stale until the next Draw.
    std::vector<UIDrawCmd> frame;
};

TEST_F(SamplePages, TheBasisPageHidesTheSignatureAndToastsTheAnswer) {
    Open("basis");
    const std::string sig = InputValue("AppSig");
    // With four stars at the end and at most eight characters in all, no more than four characters
    // of the signature can show.
    EXPECT_TRUE(sig.empty() || sig.ends_with("****")) << sig;
    EXPECT_LE(sig.size(), 8u);
    EXPECT_FALSE(InputValue("DeviceId").empty());

    Press("Query");
    // The query first waits on a confirmation. Its action id is needed to send the answer, and the
    // single action found afterwards is the toast, so the answered dialog has left the list.
    auto actions = main.GetAllActionData();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].data.at("text_confirm"), "Confirm");
    ASSERT_TRUE(main.dispatchEvent({actions[0].id, "result", true}));
    actions = main.GetAllActionData();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].action, UIActionType::Toast);
    EXPECT_EQ(actions[0].data.at("title"), "Result");
    EXPECT_EQ(actions[0].data.at("msg"), "Query result: True");
}

TEST_F(SamplePages, TheNetworkPageRedrawsOnlyForAChangedReachability) {
    Open("networkmgr");
    EXPECT_TRUE(Shows("DNS结果: None"));
    EXPECT_TRUE(Shows("网络访问状态结果: None"));
    EXPECT_FALSE(InputValue("Account[CN]").empty());

    auto& network = *Zuv::NetworkManager::instance();
    // Raising the manager's events directly avoids depending on a real network.
    network.evtNetworkLocationChanged(Zuv::DnsResult::China);
    EXPECT_FALSE(main.IsUIDirty()) << "a region shows at the next drawing";
    Draw();
    EXPECT_TRUE(Shows("DNS结果: China"));
    // The first report changes None to the local network and marks the UI dirty. The drawing
    // clears the mark, so the repeated report below can show that an equal value does not set it
    // again.
    network.evtNetworkReachabilityChanged(Zuv::NetworkManager::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(main.IsUIDirty());
    Draw();
    network.evtNetworkReachabilityChanged(Zuv::NetworkManager::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_FALSE(main.IsUIDirty()) << "the same state again";
    EXPECT_TRUE(Shows("网络访问状态结果: ReachableViaLocalAreaNetwork"));
}

TEST_F(SamplePages, TheNativeAndPermissionPagesShowWhatTheNativeSideAnswers) {
    // The expected call is scripted before the button is pressed, with no answer, which the page
    // has to turn into False.
    side->ExpectCall(R"({"@PRTO":"com.zuv.native.ios","@MET":"GetIsSandboxReceipt","@MID":1})", std::nullopt);
    Open("nativeapi");
    EXPECT_TRUE(Shows("Is Sandbox/TestFlight: "));
    Press("IOS isSandboxEnv");
    EXPECT_TRUE(Shows("Is Sandbox/TestFlight: False")) << "no answer from the native side";

    side->checks[Zuv::ZuvNativeAndroid::AndroidRuntimePermission::READ_PHONE_STATE] = -1;
    // Answers are used in request order: the storage request gets 0 and -1, the phone request
    // -1805. The -1 set above belongs to the immediate check and shows as "Denied".
    side->permissionAnswers = {std::vector{0, -1}, std::vector{-1805}};
    Open("androidPermssion");
    Press("检测READ_PHONE_STATE");
    Press("请求外部存储卡读/写权限");
    Press("请求权限ReadPhoneStatus带说明");
    Step(2);  // the answer, then the page's hand-over to the main thread
    Draw();
    const auto texts = Texts();
    EXPECT_EQ(std::ranges::count(texts, "Result:Denied"), 1);
    EXPECT_EQ(std::ranges::count(texts, "Result:[0,-1]"), 1);
    EXPECT_EQ(std::ranges::count(texts, "Result:[-1805]"), 1);
    // Storage asks for two permissions and the phone button for one, which makes three; the check
    // is not a request.
    EXPECT_EQ(side->permissions.size(), 3u);
}

// A permission's answer comes on a later frame: when the debug UI and its pages have gone by then, it is dropped.
TEST_F(SamplePages, APermissionAnswerThatComesAfterItsPageHasGoneIsDropped) {
    // The first answer belongs to the page that is destroyed, the second to the page that stays.
    // Seeing [-1] at the end shows that the first was used up and not passed on.
    side->permissionAnswers = {std::vector{0, 0}, std::vector{-1}};
    // A separate UI can be destroyed while the fixture's own lives on. It is driven by hand
    // because the helpers act on main.
    auto other = std::make_unique<DevToolUIMain>();
    other->RefreshFrame();
    ASSERT_TRUE(other->dispatchEvent({"main", "click", json::value("androidPermssion")}));
    for (const auto& cmd : other->RefreshFrame().draw_commands) {
        const auto* text = cmd.parameters.if_contains("text");
        if (cmd.cmd == UIDrawCmdType::Button && text && *text == json::value("请求外部存储卡读/写权限")) {
            ASSERT_TRUE(other->dispatchEvent({std::string(cmd.parameters.at("id").as_string()), "click", nullptr}));
        }
    }
    ASSERT_EQ(side->permissions.size(), 2u) << "asked for both";
    // Must come before the steps, so that the answer is still outstanding when the page goes.
    other.reset();
    Step(2);  // the answer, then its hand-over to the main thread, for a page that has gone

    // The pages that are still there get their own answers.
    Open("androidPermssion");
    Press("请求权限ReadPhoneStatus带说明");
    Step(2);
    Draw();
    EXPECT_TRUE(Shows("Result:[-1]"));
    EXPECT_FALSE(Shows("Result:[0,0]"));
}

TEST_F(SamplePages, TheConfigurationPageTakesAWholeIntervalAndWaitsForADocument) {
    Open("runtimecfg");
    EXPECT_EQ(InputValue("配置刷新间隔"), "600000");
    Finish("配置刷新间隔", "90000");
    EXPECT_EQ(InputValue("配置刷新间隔"), "90000");
    // Text that is no number gives 60000, neither the previous 90000 nor the initial 600000.
    Finish("配置刷新间隔", "abc");
    EXPECT_EQ(InputValue("配置刷新间隔"), "60000") << "not the first value";

    std::vector<std::string> alerts;
    for (const auto& cmd : frame) {
        if (cmd.cmd == UIDrawCmdType::Alert) alerts.emplace_back(cmd.parameters.at("text").as_string());
    }
    EXPECT_EQ(alerts, (std::vector<std::string>{"ConfigSet 为空 无法查询ConfigModule",
                                                "ConfigModule 为空 无法查询ConfigItem", "CfgItem 为空"}));
}

TEST_F(SamplePages, TheNoticePageNeedsTheRuntimeConfigurationFirst) {
    Open("notice");
    EXPECT_TRUE(HtmlHas("初始化结果 - pending"));
    Press("初始化");
    EXPECT_TRUE(HtmlHas("初始化结果 - failed error:{code:-10005")) << "the configuration service was not started";
    Press("获取所有公告数据");
    EXPECT_TRUE(Shows("所有公告数据"));
}

}  // namespace

namespace {

// A product entered in the form is listed, kept only when saved, and the buying path shows what the module answers.
TEST_F(SamplePages, ThePurchasePageListsEnteredProductsAndKeepsThemOnlyWhenSaved) {
    Open("iap");
    // The same code, -10008, also reports a missing user in the direct purchase test, so there the
    // message is compared too.
    Press("GooglePlay购买物品");
    EXPECT_TRUE(HtmlHas("-10008")) << "no sku is chosen while the list is empty";
    Finish("sku", "hen.coins.60");
    Finish("desc", "60 coins");
    Finish("price", "six");  // not a number: the price stays
    Finish("price", "6.5");
    Press("添加");
    EXPECT_TRUE(Shows("hen.coins.60 desc:60 coins price:6.5 currency:CNY"));
    Press("初始化");
    EXPECT_TRUE(Shows("ItemSKU: hen.coins.60"));

    // The state is part of the label, so the second Press would fail if the first had not switched
    // it to True.
    Press("GooglePlay模拟丢单: False");
    Press("GooglePlay模拟丢单: True");
    EXPECT_TRUE(Shows("GooglePlay模拟丢单: False")) << "two presses return to the first state";

    Press("保存");
    Press("Delete");
    EXPECT_FALSE(Shows("hen.coins.60 desc:60 coins price:6.5 currency:CNY"));
}

// A text area's content, by its label.
std::string AreaText(const std::vector<UIDrawCmd>& frame, const std::string& label) {
    for (const auto& cmd : frame) {
        if (cmd.cmd == UIDrawCmdType::FormTextArea && cmd.parameters.at("label") == json::value(label)) {
            return std::string(cmd.parameters.at("text").as_string());
        }
    }
    return "<none>";
}

// Through a scripted store: the purchase is paid and verified, then marked processed by its transaction id.
TEST_F(SamplePages, ThePurchasePageBuysAndMarksADealProcessed) {
    ScriptedPurchase shop;
    // The store and the user are set before the page initializes the module, which the purchase
    // below relies on.
    Zuv::IAPManager::Instance().SetStore(shop.MakeSDK());
    Zuv::ServiceHelper::Init("10001", "", "", "", "");
    Open("iap");
    Finish("sku", "hen.coins.60");
    Finish("price", "6");
    Press("添加");
    Press("初始化");
    Press("购买物品");
    // The dirty mark is tested first because drawing clears it.
    ASSERT_TRUE(WaitUntil([&] { return main.IsUIDirty() || !AreaText(Draw(), "ResultCallback").empty(); }, 5));
    Step(3);
    Draw();
    // The answers are shown indented; compared here in their compact form.
    const auto compact = [&](const std::string& label) {
        const std::string text = AreaText(frame, label);
        // The error code overload keeps text that is not JSON from throwing; it is returned
        // unchanged and appears in the failure message.
        boost::system::error_code error;
        const auto value = json::parse(text, error);
        return error ? text : json::serialize(value);
    };
    const std::string result = compact("ResultCallback");
    EXPECT_NE(result.find(R"("Result":"OK")"), std::string::npos) << result;
    // A verified deal stays listed as unprocessed until it is marked below.
    EXPECT_NE(result.find(R"("UnProcessed":[{"TransactionID":"T10001-1")"), std::string::npos) << result;
    EXPECT_NE(compact("TransactionCallback").find(R"("OrderId":"O1")"), std::string::npos);
    Press("获取未完成订单");
    Step(3);
    Draw();
    EXPECT_NE(compact("未完成订单").find(R"("Result":"OK","Info":"10001","UnProcessed":[{"TransactionID":"T10001-1")"),
              std::string::npos)
        << AreaText(frame, "未完成订单");

    // This field is a FormInput, which Finish does not look for. Draw waits until the loop has
    // ended because it replaces the vector being walked.
    for (const auto& cmd : frame) {
        if (cmd.cmd == UIDrawCmdType::FormInput && cmd.parameters.at("label") == json::value("TransactionId")) {
            ASSERT_TRUE(main.dispatchEvent(
                {std::string(cmd.parameters.at("id").as_string()), "finish", json::value("T10001-1")}));
        }
    }
    Draw();
    Press("标记完成");
    Step(3);
    Draw();
    EXPECT_EQ(AreaText(frame, "标记结果"), "OK 10001 \n");
    EXPECT_EQ(shop.processed, std::vector<std::string>{"T10001-1"});

    Press("刷新SDK物品列表");
    const auto actions = main.GetAllActionData();
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back().data.at("title"), "SDK内购物品刷新成功");
}

// The direct path answers each missing piece with its code; through a scripted store it hands back the verified deal,
// and with the lost-order trial on it leaves the paid deal unverified for the module's recovery.
TEST_F(SamplePages, ThePurchasePageBuysDirectlyAndLeavesALostOrderToTheRecovery) {
    Open("iap");
    Finish("sku", "hen.coins.60");
    Press("添加");
    Press("初始化");
    Press("GooglePlay购买物品");
    // The store is checked before the user: without either the answer is -10009, and with the
    // store alone it is -10008.
    EXPECT_TRUE(HtmlHas("code:-10009 msg:sdk not inited")) << "no store yet";
    ScriptedPurchase shop;
    Zuv::IAPManager::Instance().SetStore(shop.MakeSDK());
    Press("GooglePlay购买物品");
    EXPECT_TRUE(HtmlHas("code:-10008 msg:user is null please call SetIAPUser"));

    Zuv::ServiceHelper::Init("10001", "", "", "", "");
    Press("初始化");
    Press("GooglePlay购买物品");
    EXPECT_TRUE(HtmlHas("GooglePlay购买物品 结果 - pending"));
    Step(3);
    Draw();
    EXPECT_TRUE(HtmlHas("GooglePlay购买物品 结果 - success data:"));
    EXPECT_TRUE(HtmlHas("T10001-1"));
    EXPECT_EQ(shop.verifyRequests, std::vector<std::string>{"T10001-1"});

    // Turns the trial on. The next purchase raises payments to 2 while verifications stay at 1,
    // and the panel goes back from success to pending.
    Press("GooglePlay模拟丢单: False");
    Press("GooglePlay购买物品");
    Step(3);
    Draw();
    EXPECT_TRUE(HtmlHas("GooglePlay购买物品 结果 - pending")) << "a lost order is never answered";
    EXPECT_EQ(shop.payments, 2);
    EXPECT_EQ(shop.verifyRequests.size(), 1u) << "nor verified";
    // Fetching the orders sets off the recovery, which verifies the second deal, T10001-2, and
    // lists it.
    Press("获取所有订单");
    Step(5);
    Draw();
    EXPECT_EQ(shop.verifyRequests, (std::vector<std::string>{"T10001-1", "T10001-2"})) << "the recovery verifies it";
    EXPECT_NE(AreaText(frame, "所有订单").find("T10001-2"), std::string::npos) << AreaText(frame, "所有订单");
}

TEST_F(SamplePages, APurchasePageRestartedReadsTheSavedListBack) {
    Open("iap");
    Finish("sku", "hen.gems.10");
    Press("添加");
    Press("保存");
    // A second UI has none of the first one's page state, so a product it shows must come from the
    // saved list. Frame is filled from it by hand so that Shows can read it.
    DevToolUIMain again;
    frame = again.RefreshFrame().draw_commands;
    ASSERT_TRUE(again.dispatchEvent({"main", "click", json::value("iap")}));
    frame = again.RefreshFrame().draw_commands;
    EXPECT_TRUE(Shows("hen.gems.10 desc: price:0 currency:CNY"));
}

// A price is a finite number as typed: "inf", "nan" and hexadecimal text leave it as it was, so that the saved list
// always reads back.
TEST_F(SamplePages, APurchasePageTakesOnlyAFinitePrice) {
    Open("iap");
    Finish("sku", "hen.gems.10");
    Finish("price", "2.5");
    // The leading space and 1e400, which exceeds the range of a double, are refused as well. After
    // all six attempts the price is still 2.5.
    for (const char* typed : {"inf", "-infinity", "nan", "0x10", " 3", "1e400"}) Finish("price", typed);
    Press("添加");
    EXPECT_TRUE(Shows("hen.gems.10 desc: price:2.5 currency:CNY"));
    Press("保存");
    DevToolUIMain again;
    frame = again.RefreshFrame().draw_commands;
    ASSERT_TRUE(again.dispatchEvent({"main", "click", json::value("iap")}));
    frame = again.RefreshFrame().draw_commands;
    EXPECT_TRUE(Shows("hen.gems.10 desc: price:2.5 currency:CNY"));
}

// On a desktop the device is the only provider; its login hands on the device account's token, masked, and a
// sign-in without an account service fails with a toast.
TEST_F(SamplePages, TheSignInPageOffersTheDeviceAndMasksItsToken) {
    Open("login");
    EXPECT_TRUE(Shows("初始化登录模块"));
    Press("初始化登录模块");
    EXPECT_TRUE(Shows("当前选择的SDK: DeviceLoginSDKInfo"));
    EXPECT_TRUE(Shows("Device登录")) << "the provider's own card";
    Press("SDK登录Login DeviceLoginSDKInfo");
    Draw();
    // Takes the first text area whatever its label, and gives an empty string when there is none.
    const auto output = [&] {
        for (const auto& cmd : frame) {
            if (cmd.cmd == UIDrawCmdType::FormTextArea) return std::string(cmd.parameters.at("text").as_string());
        }
        return std::string{};
    };
    EXPECT_EQ(output(), "\nSDKToken:  andr****");
    Press("Device登录");
    const auto actions = main.GetAllActionData();
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back().data.at("title"), "Sign失败");
    Draw();
    // The masked form keeps just "andr", so finding the longer prefix would mean that more of the
    // token had leaked into the output after the failed sign-in.
    EXPECT_EQ(output().find("android-"), std::string::npos) << "the device account never shows whole";
}

}  // namespace
