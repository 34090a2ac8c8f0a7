#include "devtools/samples/PlatformSamples.h"

#include <boost/json.hpp>

#include "engine/core/Log.h"
#include "sdk/core/bridge/ZuvNative.h"

DEFINE_COMPONENT(AndroidPermissionSample)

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
