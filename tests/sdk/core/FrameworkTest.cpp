#include <stdexcept>

#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/render/Graphics.h"
#include "sdk/core/AppIdentity.h"
#include "sdk/core/CommonConfig.h"
#include "sdk/core/Helper.h"
#include "sdk/core/JsonHelper.h"
#include "sdk/core/KeyChain.h"
#include "sdk/core/LogHub.h"
#include "sdk/core/SdkTest.h"
#include "sdk/core/ZuvFramework.h"

namespace {

using namespace Zuv;
namespace Common = ZuvCommonConfigDatabaseRuntime;

class Framework : public SdkTest {
protected:
    void UseCommonConfig() {
        WriteAsset("Zuv/CommonConfig.txt", R"({"$type": "Zuv.CommonConfig",
            "AutoBuild": {"$type": "Zuv.Category", "AppId": 12345, "AppSecret": "s3cret", "GameChannel": "GooglePlay"},
            "Numbers": {"five": 5, "fiveDotZero": 5.0, "text": "5", "big": 9999999999, "flag": true}})");
    }
};

TEST_F(Framework, CommonSettingsAnswerOnlyInTheirOwnKind) {
    UseCommonConfig();
    EXPECT_EQ(Common::GetString("AutoBuild", "AppId", ""), "");
    EXPECT_EQ(Common::GetString("AutoBuild", "AppSecret", ""), "s3cret");
    EXPECT_EQ(Common::GetDouble("Numbers", "five", -1), -1);
    EXPECT_EQ(Common::GetDouble("Numbers", "fiveDotZero", -1), 5.0);
    EXPECT_EQ(Common::GetInt("Numbers", "five", -1), 5);
    EXPECT_EQ(Common::GetInt("Numbers", "text", -1), -1);
    EXPECT_EQ(Common::GetInt("Numbers", "big", -1), -1);
    EXPECT_TRUE(Common::GetBoolean("Numbers", "flag", false));
    EXPECT_TRUE(Common::ContainKey("Numbers", "text"));
    EXPECT_FALSE(Common::ContainKey("Numbers", "none"));
    EXPECT_TRUE(Common::ContainCategory("AutoBuild"));
    EXPECT_EQ(Common::GetDictionaryByCategory("AutoBuild")->size(), 3u);
    EXPECT_EQ(AppIdentifier::GetGameChannel(), "GooglePlay");
    EXPECT_EQ(GameChannelManager::GetChannel(), GameChannel::GooglePlay);
    EXPECT_EQ(CountLines(Common::NoConfigWarning), 0);
}

TEST_F(Framework, WithoutCommonSettingsEveryGetterGivesItsDefault) {
    EXPECT_EQ(Common::GetInt("AutoBuild", "AppId", 7), 7);
    EXPECT_EQ(Common::GetInt("AutoBuild", "AppId", 7), 7);
    EXPECT_EQ(CountLines(Common::NoConfigWarning), 2);
    EXPECT_FALSE(Common::GetBoolean("a", "b", false));
    EXPECT_EQ(CountLines(Common::NoConfigWarning), 2);
    EXPECT_FALSE(Common::ContainCategory("AutoBuild"));
    EXPECT_EQ(AppIdentifier::Id(), "");
    EXPECT_EQ(CountLines("Load AppId Error"), 1);
    EXPECT_EQ(GameChannelManager::GetChannel(), GameChannel::TapTap);
}

TEST_F(Framework, ChannelsParseByExactNameOrNumber) {
    EXPECT_EQ(GameChannelManager::ParseChannel("GooglePlay"), GameChannel::GooglePlay);
    EXPECT_EQ(GameChannelManager::ParseChannel("3"), GameChannel::GooglePlay);
    EXPECT_EQ(GameChannelManager::ParseChannel(std::nullopt), GameChannel::TapTap);
    EXPECT_EQ(GameChannelManager::ParseChannel("googleplay"), GameChannel::TapTap);
    EXPECT_EQ(CountLines("Parse Channel Failedm: googleplay,make sure enum GameChannel contains valid define."), 1);
    EXPECT_FALSE(PlatformHelper::iOS::IsiPhoneX("iPhone10,1"));
    EXPECT_TRUE(PlatformHelper::iOS::IsiPhoneX("iPhone10,6"));
}

TEST_F(Framework, TrappedExceptionsAreCountedAndShownFromTheFirstOn) {
    EXPECT_FALSE(Graphics::OnOverlay().HasListeners());
    ExpectError("runtime_error");
    ExpectError("boom");
    ExpectError("bang");
    ExceptionHandler::trap(std::runtime_error("boom"));
    ExceptionHandler::trap(std::runtime_error("bang"));
    EXPECT_EQ(DebugMgr::ExceptionCount(), 2);
    EXPECT_EQ(DebugMgr::LastException(), "bang");
    EXPECT_TRUE(Graphics::OnOverlay().HasListeners());
    EXPECT_THROW(ExceptionHelper::ThrowOnEditor(std::make_exception_ptr(std::runtime_error("again"))),
                 std::runtime_error);
}

// Where the caller puts it, at the size it gives: a press inside runs the callback once, one beside it nothing.
TEST_F(Framework, AnImmediateModeButtonStandsWhereItIsPutAndRunsItsCallbackOnAPress) {
    Screen::SetSize({200, 200});
    int presses = 0;
    Graphics::OnOverlay().Add(Unowned, [&] {
        IMGUIHelper::DrawButton("Go", [&] { ++presses; }, 50, 30, {100, 40});
        IMGUIHelper::DrawButton("Nothing to run", nullptr, 50, 30, {0, 0});
    });
    const auto press = [&](Vec2 fromTopLeft) {
        const Vec2 position{fromTopLeft.x, Screen::Height() - fromTopLeft.y};
        Input::Feed::PointerDown(0, position);
        for (int picture = 0; picture < 3; ++picture) {
            Step();
            Graphics::Capture();
            if (picture == 1) Input::Feed::PointerUp(0, position);
        }
    };
    for (const Vec2& outside : {Vec2{90, 50}, Vec2{120, 80}, Vec2{160, 50}, Vec2{10, 10}}) press(outside);
    EXPECT_EQ(presses, 0);
    press({120, 50});
    EXPECT_EQ(presses, 1);
}

TEST_F(Framework, QuittingWaitsForAnSDKDialogOnlyWhenOneListens) {
    const auto quitting = QuitingGame::instance();
    int ran = 0;
    quitting->Quit([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    Step();
    EXPECT_TRUE(engine);  // Quit alone ends nothing

    int dialogs = 0;
    quitting->QuitingEvent.Add(Unowned, [&] { ++dialogs; });
    quitting->Quit([&] { ++ran; });
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(ran, 1);
    quitting->SDKConfirmQuitGame();
    EXPECT_EQ(ran, 2);
}

TEST_F(Framework, TheModuleListNamesEachDescriptor) {
    ZuvFramework::InitOnLoadModules();
    for (const char* line :
         {"ZuvModuleAd - 0.14.0", "ZuvModuleAnalytics - 0.14.3", "ZuvModuleFrameworksAssistant - 0.10.4",
          "ZuvModuleNotification - 0.13.0", "ZuvModuleSocial - 0.14.0", "ZuvModuleSupport - 0.14.6"}) {
        EXPECT_EQ(CountLines(line), 1) << line;
    }
}

// A store shared by apps, in memory.
class MemoryStore : public KeyChain::SharedStore {
public:
    std::map<std::pair<std::string, std::string>, std::string>& values;
    explicit MemoryStore(std::map<std::pair<std::string, std::string>, std::string>& values) : values(values) {}
    bool Put(std::string_view key, std::string_view value, std::string_view service) override {
        values[{std::string{service}, std::string{key}}] = value;
        return true;
    }
    std::string Get(std::string_view key, std::string_view service) override {
        const auto found = values.find({std::string{service}, std::string{key}});
        return found == values.end() ? "" : found->second;
    }
    bool Remove(std::string_view key, std::string_view service) override {
        return values.erase({std::string{service}, std::string{key}}) > 0;
    }
    bool Clear(std::string_view service) override {
        std::erase_if(values, [&](const auto& entry) { return entry.first.first == service; });
        return true;
    }
};

TEST_F(Framework, OnThisPlatformTheKeychainKeepsNothing) {
    using namespace KeyChain;
    EXPECT_EQ(KeychainSharingClient::GetWithDefaultValue("k", "Default", "zuv.log", {"Default", "Enable"}), "Default");
    EXPECT_EQ(KeychainSharingClient::GetWithDefaultValue("k", "Other", "zuv.log", {}), "Other");
    EXPECT_FALSE(KeychainSharingClient::Get("k"));
    int calls = 0;
    KeychainSharingClient::RegisterHandler("k", [&](const std::string&, const std::string&) { ++calls; });
    KeychainManager::OnApplicationResumed();
    EXPECT_EQ(calls, 0);

    ZuvFrameworkLogHub::RefreshLogConfigRuntime();
    EXPECT_FALSE(ZuvFrameworkLogHub::IsModuleSwitchOn("zuv.log.enalbed.module.zuvframework"));
    EXPECT_EQ(ZuvFrameworkLogHub::GetManagerLogKey("Zuv.AdManager"), "zuv.log.enalbed.module.admanager");
}

TEST_F(Framework, AWorkingKeychainTellsHandlersOfValuesOtherAppsChanged) {
    using namespace KeyChain;
    std::map<std::pair<std::string, std::string>, std::string> shared;
    InstallStore(std::make_unique<MemoryStore>(shared));
    const std::string& own = ApplicationHelper::BundleIdentifier();

    KeychainSharingClient::Put("zuv.log.enalbed.module.zuvframework", "Default", "zuv.log", {"Default", "Enable"});
    EXPECT_EQ((shared[{"default", own}]), "zuv.log.enalbed.module.zuvframework");
    EXPECT_EQ((shared[{"default", "identifiers"}]), own);

    ZuvFrameworkLogHub::RefreshLogConfigRuntime();
    EXPECT_FALSE(ZuvFrameworkLogHub::IsModuleSwitchOn("zuv.log.enalbed.module.zuvframework"));
    // Another app of the maker turns the switch on.
    shared[{own, "zuv.log.enalbed.module.zuvframework"}] =
        JsonHelper::jsonEncode(ConfigItem{"zuv.log", "string", "zuv.log.enalbed.module.zuvframework", "Enable", {}});
    KeychainManager::OnApplicationResumed();
    EXPECT_TRUE(ZuvFrameworkLogHub::IsModuleSwitchOn("zuv.log.enalbed.module.zuvframework"));

    KeychainManager::PutConfigItem({"c", "string", "choice", std::nullopt, {"first", "second"}});
    EXPECT_EQ(KeychainManager::GetConfigItem("choice")->Value, "first");
    KeychainManager::Remove("choice", "never.initialised");
    EXPECT_TRUE(KeychainManager::GetConfigItem("choice"));
    EXPECT_FALSE(KeychainManager::GetAllValue("never.initialised"));

    shared[{"default", "identifiers"}] += ",com.example.other";
    std::vector<std::string> added;
    KeychainManager::RegisterIdentifiersChangedHandler(
        [&](const std::string& id, const auto&) { added.push_back(id); });
    KeychainManager::OnApplicationResumed();
    EXPECT_EQ(added, std::vector<std::string>{"com.example.other"});

    // An empty identifier names nothing, not this app.
    KeychainManager::Put("blank", "x", "");
    KeychainManager::PutConfigItem({"c", "string", "blank2", "y", {}}, "");
    EXPECT_FALSE(shared.contains({own, "blank"}) || shared.contains({own, "blank2"}));
    EXPECT_EQ(KeychainManager::Get("choice", ""), "");
    EXPECT_FALSE(KeychainManager::GetConfigItem("choice", ""));

    // A forgotten identifier takes nothing until a scan finds it again, and keeps its handlers.
    int heard = 0;
    KeychainManager::RegisterHandler(
        "k", [&](const std::string&, const std::string&) { ++heard; }, "com.example.other");
    KeychainManager::ClearAllData("com.example.other");
    EXPECT_FALSE(KeychainManager::GetAllValue("com.example.other"));
    KeychainManager::Put("k", "late", "com.example.other");
    EXPECT_FALSE(shared.contains({"com.example.other", "k"}));
    EXPECT_THAT(KeychainManager::GetIdentifierList(), testing::ElementsAre(own));
    shared[{"default", "identifiers"}] += ",com.example.other";
    shared[{"default", "com.example.other"}] = "k";
    shared[{"com.example.other", "k"}] = "v";
    KeychainManager::OnApplicationResumed();
    EXPECT_EQ(added, (std::vector<std::string>{"com.example.other", "com.example.other"}));
    ASSERT_TRUE(KeychainManager::GetAllValue("com.example.other"));
    shared[{"com.example.other", "k"}] = "w";
    KeychainManager::OnApplicationResumed();
    EXPECT_EQ(heard, 1);
}

// A handler may register handlers while a scan calls it: the one it adds for its own key hears the next change, not
// this one, and an identifier handler that hands over to another finishes its own call first.
TEST_F(Framework, KeychainHandlersMayRegisterHandlersDuringAScan) {
    using namespace KeyChain;
    std::map<std::pair<std::string, std::string>, std::string> shared;
    InstallStore(std::make_unique<MemoryStore>(shared));
    const std::string& own = ApplicationHelper::BundleIdentifier();
    KeychainManager::Put("k", "v0");

    std::vector<std::string> heard;
    const auto hear = [&heard](std::string name) {
        return [&heard, name](const std::string&, const std::string& value) { heard.push_back(name + " " + value); };
    };
    bool added = false;
    KeychainManager::RegisterHandler(
        "k",
        [&, hear](const std::string&, const std::string& value) {
            heard.push_back("first " + value);
            if (std::exchange(added, true)) return;
            for (const char* name : {"third", "fourth", "fifth"})
                KeychainManager::RegisterHandler("k", hear(name), own);
        },
        own);
    KeychainManager::RegisterHandler("k", hear("second"), own);
    shared[{own, "k"}] = "v1";
    KeychainManager::OnApplicationResumed();
    EXPECT_THAT(heard, testing::ElementsAre("first v1", "second v1"));
    shared[{own, "k"}] = "v2";
    heard.clear();
    KeychainManager::OnApplicationResumed();
    EXPECT_THAT(heard, testing::ElementsAre("first v2", "second v2", "third v2", "fourth v2", "fifth v2"));

    std::vector<std::string> identifiers;
    const std::string outgoing = "the handler that hands over, with a name too long to be kept inline";
    KeychainManager::RegisterIdentifiersChangedHandler([&, outgoing](const std::string& id, const auto&) {
        KeychainManager::RegisterIdentifiersChangedHandler(
            [&identifiers](const std::string& next, const auto&) { identifiers.push_back("next " + next); });
        identifiers.push_back(outgoing + " " + id);
    });
    shared[{"default", "identifiers"}] += ",com.example.a";
    KeychainManager::OnApplicationResumed();
    shared[{"default", "identifiers"}] += ",com.example.b";
    KeychainManager::OnApplicationResumed();
    EXPECT_THAT(identifiers, testing::ElementsAre(outgoing + " com.example.a", "next com.example.b"));
}

}  // namespace
