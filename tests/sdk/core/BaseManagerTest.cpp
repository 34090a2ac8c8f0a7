#include "sdk/core/BaseManager.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/TemporaryFolder.h"
#include "sdk/core/SdkTest.h"

namespace Zuv {

enum class TestSDKEnum { AlphaSDKInfo, BetaSDKInfo, GammaSDKInfo };
ENUM_NAMES(TestSDKEnum, AlphaSDKInfo, BetaSDKInfo, GammaSDKInfo)

class TestSDKInfo : public BaseSDKInfo<TestSDKEnum> {
public:
    using BaseSDKInfo::BaseSDKInfo;
};

class AlphaSDKInfo : public SDKInfoRecord<AlphaSDKInfo, TestSDKInfo> {
public:
    std::string appKey = "none";
    int32_t level = 0;
    static constexpr std::array SDKInfoFields{std::string_view{"appKey"}};
    AlphaSDKInfo() : SDKInfoRecord(TestSDKEnum::AlphaSDKInfo, false) {
        AvailablePlatform = 2;
        AvailableType = 1;
    }
    BOOST_DESCRIBE_CLASS(AlphaSDKInfo, (), (appKey, level), (), ())
};

class BetaSDKInfo : public SDKInfoRecord<BetaSDKInfo, TestSDKInfo> {
public:
    BetaSDKInfo() : SDKInfoRecord(TestSDKEnum::BetaSDKInfo, false) {
        AvailablePlatform = 15;
        AvailableType = 1;
    }
    BOOST_DESCRIBE_CLASS(BetaSDKInfo, (), (), (), ())
};

class GammaSDKInfo : public SDKInfoRecord<GammaSDKInfo, TestSDKInfo> {
public:
    GammaSDKInfo() : SDKInfoRecord(TestSDKEnum::GammaSDKInfo, false) {
        AvailablePlatform = 1;
        AvailableType = 1;
    }
    BOOST_DESCRIBE_CLASS(GammaSDKInfo, (), (), (), ())
};

class TestManager : public BaseManager<TestManager, TestSDKInfo, TestSDKEnum> {
public:
    std::vector<std::string> calls;

    using BaseManager::DispatchCall;
    using BaseManager::DispatchCallTo;
    using BaseManager::Init;

    COMPONENT(TestManager, BaseManager)

private:
    friend BaseManager;
    static void ListSDKMethods(SDKMethodTable<TestManager>& table) {
        ZUV_SDK_METHOD(table, Init_AlphaSDKInfo);
        ZUV_SDK_METHOD(table, Init_BetaSDKInfo);  // Gamma has none.
        ZUV_SDK_METHOD(table, Hello_AlphaSDKInfo);
        ZUV_SDK_METHOD(table, Hello_GammaSDKInfo);
        ZUV_SDK_METHOD(table, OnPause_BetaSDKInfo);
    }
    void Init_AlphaSDKInfo(Table args, InitCallback callback) {
        calls.push_back("alpha " + JsonHelper::Compact(args));
        callback(GetSDKInfo(TestSDKEnum::AlphaSDKInfo), ResultEnum::Ok, {});
    }
    void Init_BetaSDKInfo(Table, InitCallback) { calls.push_back("beta"); }
    void Hello_AlphaSDKInfo(std::string text) { calls.push_back("hello alpha " + text); }
    void Hello_GammaSDKInfo() { calls.push_back("hello gamma"); }
    void OnPause_BetaSDKInfo(bool paused) { calls.push_back(paused ? "paused" : "resumed"); }
};

}  // namespace Zuv

DEFINE_ZUV_MANAGER(Zuv::TestManager)
ZUV_SDK_INFO(Zuv::AlphaSDKInfo)
ZUV_SDK_INFO(Zuv::BetaSDKInfo)
ZUV_SDK_INFO(Zuv::GammaSDKInfo)

namespace {

using namespace Zuv;

// Android (2) is the current platform. Alpha and Beta are active there, Gamma is not; iOS has no list.
constexpr std::string_view Settings = R"({
  "$type": "Zuv.BaseManager.SaveHelper",
  "platform": 2,
  "region": 1,
  "sdks": {
    "$type": "Zuv.BaseManager.PlatformSDKs",
    "Android": {"$type": "Zuv.BaseManager.SDKInfoList", "$values": [
      {"$type": "Zuv.AlphaSDKInfo", "Name": "Forged", "IsActive": true, "AvailablePlatform": 15, "appKey": "k1", "level": 7},
      {"$type": "Zuv.BetaSDKInfo", "IsActive": true},
      {"$type": "Zuv.GammaSDKInfo", "IsActive": false}
    ]}
  },
  "customDic": {"$type": "Zuv.ConfigDic", "pushurl": "https://push.example", "DisablePriorityReorder": true}
})";

class Managers : public SdkTest {
protected:
    void UseSettings(std::string_view text = Settings) { WriteAsset("Zuv/TestManagerConfig.txt", text); }
    Ref<TestManager> manager = TestManager::instance();
};

TEST_F(Managers, ReadsOnlyWritableMembersAndTheCustomTable) {
    UseSettings();
    manager->InitManager();
    EXPECT_EQ(manager->Platform(), PlatformEnum::Android);
    EXPECT_EQ(manager->Region, RegionEnum::China);
    const auto alpha = std::dynamic_pointer_cast<AlphaSDKInfo>(manager->GetSDKInfo(TestSDKEnum::AlphaSDKInfo));
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->GetName(), "AlphaSDKInfo");
    EXPECT_EQ(alpha->GetDefineSymbol(), "Define_AlphaSDKInfo");
    EXPECT_EQ(alpha->GetAvailablePlatform(), 2);
    EXPECT_TRUE(alpha->IsActive);
    EXPECT_EQ(alpha->level, 7);
    EXPECT_EQ(JsonHelper::Compact(TestManager::GetSDKInfoFields(*alpha)), R"({"appKey":"k1"})");
    EXPECT_EQ(std::optional<std::string>{manager->config["pushurl"]}, "https://push.example");
    EXPECT_TRUE(bool{manager->config["DisablePriorityReorder"]});
    EXPECT_FALSE(bool{manager->config["missing"]});
    EXPECT_EQ(Messenger::GetMessage("TestManager").substr(0, 38), R"([{"Name":"AlphaSDKInfo","DefineSymbol")");
    EXPECT_EQ(TestManager::QueryManagerContainsSDK("BetaSDKInfo"), TestSDKEnum::BetaSDKInfo);
    EXPECT_FALSE(TestManager::QueryManagerContainsSDK("betasdkinfo"));
}

TEST_F(Managers, InitStartsActiveSDKsThatHaveAMethodAndPassesItsArguments) {
    UseSettings();
    std::vector<ResultEnum> results;
    manager->Init({{"user", 1}}, [&](auto record, ResultEnum result, const Table&) {
        EXPECT_TRUE(record);
        results.push_back(result);
    });
    EXPECT_EQ(manager->calls, (std::vector<std::string>{R"(alpha {"user":1})", "beta"}));
    EXPECT_EQ(results, std::vector{ResultEnum::Ok});

    manager->calls.clear();
    EXPECT_EQ(manager->DispatchCallTo("Hello_", std::vector{TestSDKEnum::GammaSDKInfo, TestSDKEnum::AlphaSDKInfo},
                                      std::string{"there"}),
              1);
    EXPECT_EQ(manager->calls, std::vector<std::string>{"hello alpha there"});
    EXPECT_THROW(manager->DispatchCall("Hello_", 5), std::bad_any_cast);
}

TEST_F(Managers, WithoutAResourceEveryPlatformGetsInactiveDefaultsAndInitStillAnswers) {
    int answers = 0;
    manager->Init({}, [&](auto record, ResultEnum result, const Table&) {
        EXPECT_FALSE(record);
        EXPECT_EQ(result, ResultEnum::Failed);
        ++answers;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(manager->calls.empty());
    EXPECT_EQ(manager->Platform(), PlatformEnum::Invalid);
    EXPECT_EQ(manager->SDKs().size(), 5u);
    for (const auto& [platform, list] : manager->SDKs()) {
        ASSERT_EQ(list.size(), 3u);
        EXPECT_TRUE(std::ranges::none_of(list, [](const auto& record) { return record->IsActive; }));
    }
    EXPECT_NE(manager->SDKs()[PlatformEnum::iOS][0], manager->SDKs()[PlatformEnum::Android][0]);
    EXPECT_TRUE(Messenger::GetMessage("TestManager").starts_with(R"([{"Name":"AlphaSDKInfo")"));
}

TEST_F(Managers, AMissingPlatformListFindsNothing) {
    UseSettings(R"({"platform": 1, "sdks": {"Android": []}})");
    EXPECT_FALSE(manager->GetSDKInfo(TestSDKEnum::AlphaSDKInfo));
    EXPECT_TRUE(manager->GetCurrentSDKInfos().empty());
    EXPECT_FALSE(TestManager::PreFetchSDKInfos(PlatformEnum::iOS));
    EXPECT_EQ(TestManager::PreFetchSDKInfos(PlatformEnum::Android)->size(), 0u);
}

TEST_F(Managers, LoadsOnceUntilFinalisedAndPausingReachesActiveSDKs) {
    UseSettings();
    manager->DispatchCall(TestManager::PausePrefix, true);  // as a pause before any start does
    EXPECT_EQ(manager->calls, std::vector<std::string>{"paused"});
    manager->InitManager();
    Messenger::LeaveMessage("TestManager", "stale");
    manager->InitManager();
    EXPECT_EQ(Messenger::GetMessage("TestManager"), "stale");
    manager->FinalizeManager();
    manager->InitManager();
    EXPECT_NE(Messenger::GetMessage("TestManager"), "stale");
}

TEST_F(Managers, ThePlatformFilterDeactivatesOnlyActiveRecordsOfOtherPlatforms) {
    UseSettings();
    manager->InitManager();
    struct Case {
        TestSDKEnum member;
        bool active;
        bool answer;
        bool activeAfter;
    };
    for (const auto& [member, active, answer, activeAfter] :
         {Case{TestSDKEnum::AlphaSDKInfo, true, true, true}, Case{TestSDKEnum::GammaSDKInfo, true, false, false},
          Case{TestSDKEnum::GammaSDKInfo, false, true, false}}) {
        const auto record = manager->GetSDKInfo(member);
        record->IsActive = active;
        EXPECT_EQ(manager->CheckSDKInfoShouldActive(*record), answer);
        EXPECT_EQ(record->IsActive, activeAfter);
    }
}

TEST_F(Managers, AuthoringAddsByEitherClassNameAndSavesWhatLoadsBack) {
    TemporaryFolder authoring;
    BaseManagerCheck::AuthoringFolder() = authoring.Path();
    manager->SetPlatform(PlatformEnum::Windows);
    manager->SDKs().clear();
    manager->AddConfigData("AlphaSDKInfo");
    manager->AddConfigData("Zuv.AlphaSDKInfo");
    auto list = manager->GetCurrentSDKInfos();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<AlphaSDKInfo>(list[1]));
    manager->config["DisablePriorityReorder"] = true;
    EXPECT_FALSE(bool{manager->config["missing"]});
    manager->AddMissingSDK();
    EXPECT_EQ(manager->GetCurrentSDKInfos().size(), 3u);

    const auto saved = Files::Read(authoring.Path() / "Zuv/TestManagerConfig.txt");
    ASSERT_TRUE(saved);
    EXPECT_THAT(*saved, testing::HasSubstr("DisablePriorityReorder"));
    EXPECT_THAT(*saved, testing::Not(testing::HasSubstr("missing")));
    EXPECT_TRUE(std::filesystem::is_directory(authoring.Path() / "ZUV_ProjectRelated/Resources"));
    UseSettings(*saved);
    const auto fetched = TestManager::PreFetchSDKInfos(PlatformEnum::Windows);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->size(), 3u);
    EXPECT_EQ((*fetched)[2]->GetName(), "GammaSDKInfo");
    EXPECT_EQ(manager->GetAllSDKInfosString()->substr(0, 2), "{\n");
}

TEST_F(Managers, AResourceThatDoesNotParseStopsTheStart) {
    UseSettings("{ not json");
    EXPECT_THROW(manager->InitManager(), FormatError);
    EXPECT_FALSE(manager->IsInited());
}

TEST_F(Managers, DefaultsAreNotWrittenWithoutAnAuthoringFolder) {
    manager->InitManager();
    EXPECT_FALSE(std::filesystem::exists(DataFolder::Path().parent_path() / "Zuv"));
    EXPECT_EQ(CountLines("stay in memory"), 1);
}

}  // namespace
