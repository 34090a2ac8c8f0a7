/*
 * Builds six debug pages and registers them with the developer tool. A page draws itself in OnGUI:
 * a button hands over an action, the action calls a service, and a result worth showing is kept in
 * a string field that a later drawing prints. IsDirty marks a page whose text has changed since it
 * was drawn. Permission answers take a longer way, through the main thread. The pages share no
 * state, and as their types are local to this source, the registrations at the end are the way in
 * to them.
 */
#include <boost/json.hpp>
#include <memory>
#include <stdexcept>

#include "devtools/debugui/DevToolService.h"
#include "devtools/samples/SampleSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "sdk/core/AppIdentity.h"
#include "sdk/core/ZuvEnums.h"
#include "sdk/core/bridge/ZuvNative.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvServerConfig.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"

// Debug pages that try the framework's services by hand: analytics, Android permissions, the app's identity, the
// error capture, one native query and the network.

namespace {

using namespace Zuv;
namespace Permission = ZuvNativeAndroid::AndroidRuntimePermission;

// The page starts nothing by itself: Init is empty, and the first button sets the user and then
// starts analytics. The other buttons send fixed test values and keep no state.
class AnalyticsSamplePage : public DevToolUIPage {
public:
    void Init() override {}
    void OnGUI() override {
        Button("初始化", [] {
            ServiceHelper::Init(SampleSettings::Get().testUserId, "", "", "", "");
            ZuvAnalytics::InitSDKs({});
        });
        Button("Log Event", [] {
            ZuvAnalytics::LogEvent("TestCategory", "TestAction", "TestLable", Table{{"TestKey", "TestVal"}});
        });
        Button("LogUserData", [] { ZuvAnalytics::LogUserData(20, "Male", "TestUserId", "0.0.1"); });
        Button("LogException",
               [] { ZuvAnalytics::LogException("TestException", true, "TestExcept", "null stacktrace"); });
        Button("StartSession", [] { ZuvAnalytics::StartSession("TestUserId"); });
        Button("EndSession", [] { ZuvAnalytics::EndSession("TestUserId"); });
        Button("Log Transaction",
               [] { ZuvAnalytics::LogTransaction("TestItem", "TestTransId", "com.zuv.test", 0, "CNY"); });
    }
};

// Statuses as their numbers, in the order they were asked for.
std::string StatusList(const std::vector<ZuvNativeAndroid::AndroidPermissionStatus>& statuses) {
    // The text has no spaces: statuses numbered 0 and 1 give "[0,1]", an empty answer gives "[]".
    boost::json::array list;
    for (const auto status : statuses) list.push_back(static_cast<int32_t>(status));
    return boost::json::serialize(list);
}

class PermissionSamplePage : public DevToolUIPage {
public:
    void Init() override {}
    void OnGUI() override {
        // Both tests return before the first CardBegin, so an early exit leaves no card open. The
        // platform is tested first, so isSupport is asked on Android alone.
        if (RuntimePlatform() != PlatformEnum::Android) {
            Alert("当前平台非Android平台", UIButtonTheme::info);
            return;
        }
        if (!ZuvNativeAndroid::isSupport()) {
            Alert("ZuvNativeAndroid API 不支持", UIButtonTheme::info);
            return;
        }
        DrawException();
        CardBegin("检测权限");
        Button("检测READ_PHONE_STATE", [this] { Check(Permission::READ_PHONE_STATE, readPhoneState); });
        Text("Result:" + readPhoneState);
        Divider();
        Button("检测READ_EXTERNAL_STORAGE", [this] { Check(Permission::READ_EXTERNAL_STORAGE, readExternalStorage); });
        Text("Result:" + readExternalStorage);
        Divider();
        CardEnd();
        CardBegin("请求权限");
        Button("请求外部存储卡读/写权限", [this] {
            SafeExec([this] {
                // Emptied first, so that an old answer cannot pass for the new one while the
                // request is pending.
                requestMany.clear();
                ZuvNativeAndroid::requestPermission(
                    {Permission::READ_EXTERNAL_STORAGE, Permission::WRITE_EXTERNAL_STORAGE},
                    Answer(&PermissionSamplePage::requestMany));
            });
        });
        Text("Result:" + requestMany);
        Divider();
        Button("请求权限ReadPhoneStatus带说明", [this] {
            SafeExec([this] {
                requestSingle.clear();
                ZuvNativeAndroid::requestPermissionRational(
                    Permission::READ_PHONE_STATE, "需要读取手机信息进行数据统计",
                    Answer(&PermissionSamplePage::requestSingle), "权限请求说明");
            });
        });
        Text("Result:" + requestSingle);
        Divider();
        CardEnd();
    }

    std::string readPhoneState, readExternalStorage, requestMany, requestSingle;

private:
    void Check(const char* permission, std::string& into) {
        // The lambda holds references to Check's own parameters, so it counts on SafeExec running
        // it before Check returns.
        SafeExec([&] {
            const auto status =
                static_cast<ZuvNativeAndroid::AndroidPermissionStatus>(ZuvNativeAndroid::checkPermission(permission));
            into = EnumName(status);
            IsDirty = true;
        });
    }
    // The answer may come on another thread, and after the page has gone; the page is drawn on the main one, where
    // the answer finds the page, if it is still there, through a record that goes with it.
    ZuvNativeAndroid::PermissionCallback Answer(std::string PermissionSamplePage::*into) {
        return
            [page = std::weak_ptr{self}, into](const std::vector<std::string>&,
                                               const std::vector<ZuvNativeAndroid::AndroidPermissionStatus>& statuses) {
                // The text is made now, because statuses is a reference that need not outlast the
                // callback; the posted task carries its own copy.
                Threads::Post([page, into, text = StatusList(statuses)] {
                    // The lock keeps the record alive and not the page, so the page must be
                    // destroyed on the main thread too; otherwise it could go between the test and
                    // the write.
                    const auto alive = page.lock();
                    if (!alive) return;
                    (*alive)->*into = text;
                    (*alive)->IsDirty = true;
                });
            };
    }

    // Holds the page's own address and is destroyed with the page, which makes the weak pointers
    // in pending answers expire. A copied page would share this record and the first page's
    // address, so pages must not be copied.
    const std::shared_ptr<PermissionSamplePage* const> self = std::make_shared<PermissionSamplePage* const>(this);
};

// The first four characters of the signature, the rest hidden.
std::string MaskedSignature(const std::string& sig) {
    // An empty signature stays empty, so a missing one can be told from a hidden one. Up to four
    // characters give asterisks alone, as showing four would show all: "abcd" gives "****",
    // "abcde" gives "abcd****".
    if (sig.empty()) return {};
    if (sig.size() <= 4) return "****";
    return sig.substr(0, 4) + "****";
}

class BasisSamplePage : public DevToolUIPage {
public:
    void Init() override {}
    void OnGUI() override {
        Text("BasisInfo", "h4");
        Input("AppId", AppIdentifier::Id(), {});
        Input("AppSig", MaskedSignature(AppIdentifier::Sig()), {});
        Input("Channel", AppIdentifier::GetGameChannel(), {});
        Input("TrackingId", TrackingID::GetTrackingID(), {});
        Input("DeviceId", DeviceID::GetDeviceID(), {});
        Button("Test", [this] { ActionToast("Test Toast", "test msg"); });
        Button("Query", [this] {
            ActionQuery(
                "Title", "Msg",
                [this](bool yes) { ActionToast("Result", std::string{"Query result: "} + (yes ? "True" : "False")); },
                "Confirm", "Cancel");
        });
    }
};

class CrashSamplePage : public DevToolUIPage {
public:
    void Init() override {}
    void OnGUI() override {
        Button("LogError", UIButtonTheme::light, [] { Log::Error("Test Error"); });
        Button("Log Exception", UIButtonTheme::light, [] { Log::Exception("Debug page", "Test Exception"); });
        // There is no SafeExec here, unlike on the permission page: the exception leaves the
        // action and reaches whatever code runs it.
        Button("Throw Exception", UIButtonTheme::light, [] { throw std::runtime_error("Test Exception"); });
        // What a failed assertion leaves: an error record in the log, which the error capture takes like the others.
        Button("Assertion failed", UIButtonTheme::light, [] { Log::Error("Assertion failed: debug page test"); });
    }
};

class NativeSamplePage : public DevToolUIPage {
public:
    void Init() override {}
    void OnGUI() override {
        Button("IOS isSandboxEnv", UIButtonTheme::light, [this] {
            // The field is empty until the first press, so a blank result means not asked yet and
            // not False.
            isSandboxEnv = ZuvNative::IOS_GetIsSandbox() ? "True" : "False";
            IsDirty = true;
        });
        Text("Is Sandbox/TestFlight: " + isSandboxEnv);
    }

    std::string isSandboxEnv;
};

// Also an Object, unlike the other pages here, because it registers itself as the owner of its
// event listeners.
class NetworkSamplePage : public DevToolUIPage, public Object {
public:
    void Init() override {
        NetworkManager& network = *NetworkManager::instance();
        network.evtNetworkLocationChanged.Add(this, [this](DnsResult result) {
            if (const std::string name = ToString(result); name != dnsResult) dnsResult = name;
        });
        network.evtNetworkReachabilityChanged.Add(this, [this](NetworkManager::NetworkReachability state) {
            // Only a name that differs from the shown one marks the page dirty, so repeated events
            // of the same state change nothing.
            if (const std::string name = ReachabilityName(state); name != networkReach) {
                networkReach = name;
                IsDirty = true;
            }
        });
    }
    void OnGUI() override {
        Text("网络状态", "h3");
        Divider();
        const ZuvServerConfig& config = ZuvServerConfig::currentConfig();
        // The table holds pointers, so no address is copied at each drawing; config stays valid
        // until the loop below is done. currentConfig is asked on every drawing, so a
        // configuration changed in the meantime shows up.
        const std::pair<const char*, const std::string*> addresses[] = {
            {"Account[CN]", &config.ACCOUNT_SERVER_CHINA}, {"Account[G]", &config.ACCOUNT_SERVER_GLOBAL},
            {"IAP[CN]", &config.IAP_SERVER_CHINA},         {"IAP[G]", &config.IAP_SERVER_GLOBAL},
            {"Portal[CN]", &config.PORTAL_SERVER_CHINA},   {"Portal[G]", &config.PORTAL_SERVER_GLOBAL},
            {"Save[CN]", &config.GAMESAVE_SERVER_CHINA},   {"Save[G]", &config.GAMESAVE_SERVER_GLOBAL},
            {"Redeem[CN]", &config.REDEEM_SERVER_CHINA},   {"Redeem[G]", &config.REDEEM_SERVER_GLOBAL},
            {"AdSVC[CN]", &config.ADSERVICE_SERVER_CHINA}, {"AdSVC[G]", &config.ADSERVICE_SERVER_GLOBAL},
            {"Ref[CN]", &config.REFERRAL_SERVER_CHINA},    {"Ref[G]", &config.REFERRAL_SERVER_GLOBAL},
        };
        for (const auto& [label, address] : addresses) Input(label, *address, {});
        Divider();
        Button("DNS检测", [this] {
            DnsChecker::instance()->MakeCheck([this](DnsResult result) {
                dnsResult = ToString(result);
                IsDirty = true;
            });
        });
        Text("DNS结果: " + dnsResult);
        Divider();
        Text("网络访问状态结果: " + networkReach);
        Divider();
    }

    std::string dnsResult = "None", networkReach = "None";

private:
    static std::string ReachabilityName(NetworkManager::NetworkReachability state) {
        switch (state) {
            case NetworkManager::NetworkReachability::NotReachable: return "NotReachable";
            case NetworkManager::NetworkReachability::ReachableViaCarrierDataNetwork:
                return "ReachableViaCarrierDataNetwork";
            case NetworkManager::NetworkReachability::ReachableViaLocalAreaNetwork:
                return "ReachableViaLocalAreaNetwork";
        }
        // Reached by a value outside the enumerators. With no default in the switch, a compiler
        // can warn when a newly added state is left out.
        return "NotReachable";
    }
};

// These objects register during the construction of the program's static objects. Each gives an
// id, a title and a maker, and a page is built only when its maker is called, so its fields start
// afresh with each page made.
const DevToolUIRegistration analytics{"analytics", "统计模块", [] { return std::make_unique<AnalyticsSamplePage>(); }};
const DevToolUIRegistration permission{"androidPermssion", "Android动态权限申请",
                                       [] { return std::make_unique<PermissionSamplePage>(); }};
const DevToolUIRegistration basis{"basis", "应用信息", [] { return std::make_unique<BasisSamplePage>(); }};
const DevToolUIRegistration crash{"crashhandler", "错误处理", [] { return std::make_unique<CrashSamplePage>(); }};
const DevToolUIRegistration native{"nativeapi", "原生功能API", [] { return std::make_unique<NativeSamplePage>(); }};
const DevToolUIRegistration network{"networkmgr", "网络状态", [] { return std::make_unique<NetworkSamplePage>(); }};

}  // namespace
