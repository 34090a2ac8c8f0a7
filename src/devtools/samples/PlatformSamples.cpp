#include "devtools/samples/PlatformSamples.h"

#include <boost/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Routine.h"
#include "sdk/core/bridge/ZuvNative.h"
#include "sdk/core/web/ServiceHelper.h"

DEFINE_COMPONENT(AndroidPermissionSample)
DEFINE_COMPONENT(GoogleADIDtest)
DEFINE_COMPONENT(Zuv::SampleAndroidSDK)
DEFINE_COMPONENT(ExampleUI)
DEFINE_COMPONENT(Accessibility, GetAccessibility, GetLocation, StartLocation)

namespace Zuv::Sample {

void SMScustomUI::Open() {
    RequestToken(LoginSampleSMS::m_code, LoginSampleSMS::m_phoneNumber, [](int32_t result) {
        switch (result) {
            case 0: LoginSampleSMS::m_msg = "短信发送成功"; break;
            case 8300: LoginSampleSMS::m_msg = "发送失败"; break;
            case 8301: LoginSampleSMS::m_msg = "当天发送短信数量超限"; break;
            case 8302: LoginSampleSMS::m_msg = "发送太频繁请稍后再试"; break;
            case 8303: LoginSampleSMS::m_msg = "无效的手机号"; break;
            case 8304: LoginSampleSMS::m_msg = "参数错误"; break;
            default: break;
        }
        Log::Info("SMS req token:{}", result);
    });
}

void SMScustomUI::SubmitCode(const std::string& zone, const std::string& phone, const std::string& code) {
    Verify(zone, phone, code);
}

}  // namespace Zuv::Sample

namespace Android = Zuv::ZuvNativeAndroid;

namespace {

constexpr const char* PhoneState = Android::AndroidRuntimePermission::READ_PHONE_STATE;

// The statuses as a list of their numbers.
Android::PermissionCallback LogAnswer(std::string prefix) {
    return [prefix](const std::vector<std::string>&, const std::vector<Android::AndroidPermissionStatus>& statuses) {
        boost::json::array list;
        for (const auto status : statuses) list.push_back(static_cast<int32_t>(status));
        Log::Info("{}{}", prefix, boost::json::serialize(list));
    };
}

}  // namespace

void AndroidPermissionSample::OnCreate() {
    Log::Info("issupport: {}", Android::isSupport() ? "True" : "False");
}

std::vector<EngageSample::Entry> AndroidPermissionSample::Buttons() {
    return {
        {"CheckPermission",
         [] {
             const auto status = static_cast<Android::AndroidPermissionStatus>(Android::checkPermission(PhoneState));
             Log::Info("result: {}", EnumName(status));
         }},
        {"RequestPermission", [] { Android::requestPermission({PhoneState}, LogAnswer("result: ")); }},
        {"RequestPermission Rationale",
         [] {
             Android::requestPermissionRational(PhoneState, "需要读取手机信息进行数据统计",
                                                LogAnswer("result rationale: "), "权限请求说明");
         }},
    };
}

namespace AndroidConnector {

void AndroidQuit() {
    Log::Info("There is no Android activity to quit on this platform");
}

void AndroidToast(const std::string& text) {
    Log::Info("There is no Android activity to show the toast on: {}", text);
}

}  // namespace AndroidConnector

void GoogleADIDtest::OnCreate() {
    const Ref<GoogleADIDtest> self{this};
    Threads::RunInBackground([self] {
        std::string id = Zuv::ServiceHelper::Header::addinfo().google_adid;
        Threads::Post([self, id = std::move(id)] {
            if (self) self->m_id = id;
        });
    });
}

void GoogleADIDtest::Draw() {
    Graphics::OverlayLabel({8, 8}, "Id:" + m_id);
}

std::vector<EngageSample::Entry> ExampleUI::Buttons() {
    return {{"Exit Application", [] { AndroidConnector::AndroidQuit(); }},
            {"Show Toast", [this] { AndroidConnector::AndroidToast(message); }}};
}

void ExampleUI::Draw() {
    const Vec2 screen{Screen::Size()};
    const Vec2 size{0.5f * screen.x, 0.2f * screen.y};
    const auto entries = Buttons();
    if (Graphics::OverlayButton({{0.1f * screen.y, 0.1f * screen.y}, size}, entries[0].first)) entries[0].second();
    if (Graphics::OverlayButton({{0.1f * screen.y, 0.4f * screen.y}, size}, entries[1].first)) entries[1].second();
}

namespace {

// The device's location service. A desktop has none: it is never enabled, and starting it fails at once.
struct LocationService {
    enum class Status { Stopped, Initializing, Running, Failed };
    static bool isEnabledByUser() { return false; }
    static Status Start(float /*accuracy*/, float /*distance*/) { return Status::Failed; }
};

}  // namespace

void Accessibility::GetAccessibility() {
    // The voice chat records from the microphone only where the device has one and voice chat runs.
    Log::Info("There is no microphone recording on this platform");
}

void Accessibility::GetLocation() {
    Log::Info("isEnabledByUser value is:{}", LocationService::isEnabledByUser() ? "True" : "False");
}

void Accessibility::StartLocation() {
    StartRoutine("Locate", Locate());
}

Routine Accessibility::Locate() {
    if (!LocationService::isEnabledByUser()) gps_info = "isEnabledByUser value is:False Please turn on the GPS";
    LocationService::Status status = LocationService::Start(10, 10);
    int waits = 20;
    while (status == LocationService::Status::Initializing && waits > 0) {
        co_await Seconds{1};
        --waits;
    }
    if (waits <= 0) {
        gps_info = "Init GPS service time out";
        co_return;
    }
    if (status == LocationService::Status::Failed) {
        gps_info = "Unable to determine device location";
        co_return;
    }
}

std::vector<EngageSample::Entry> Accessibility::Buttons() {
    return {{"Microphone", [this] { GetAccessibility(); }},
            {"Location enabled", [this] { GetLocation(); }},
            {"Start location", [this] { StartLocation(); }}};
}

void Accessibility::Draw() {
    EngageSample::Draw();
    Graphics::OverlayLabel({220, 8}, gps_info);
}
