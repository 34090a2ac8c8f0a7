#pragma once

#include <functional>
#include <string>
#include <vector>

#include "devtools/samples/EngageSamples.h"

namespace Zuv::Sample {

// The state of the SMS sign-in sample.
struct LoginSampleSMS {
    static inline std::string m_phoneNumber;
    static inline std::string m_code;  // The zone, handed first to RequestToken.
    static inline std::string m_msg;   // The sample's status line.
};

// The hooks that an SMS sign-in provider subscribes to; Open asks for a token for the sample's phone number, and
// SubmitCode hands on the code the player typed. Each hook starts with a handler that does nothing.
class SMScustomUI {
public:
    using CountryCodes = std::function<void(std::function<void(const std::vector<std::string>&)>)>;
    using TokenRequest =
        std::function<void(const std::string& zone, const std::string& phone, std::function<void(int32_t)>)>;
    using Verification =
        std::function<void(const std::string& zone, const std::string& phone, const std::string& code)>;

    std::function<void()> Close = [] {};
    CountryCodes GetCountryCode = [](auto) {};
    TokenRequest RequestToken = [](const std::string&, const std::string&, auto) {};
    Verification Verify = [](const std::string&, const std::string&, const std::string&) {};

    void Open();
    void SubmitCode(const std::string& zone, const std::string& phone, const std::string& code);
};

}  // namespace Zuv::Sample

// Checks and requests the phone-state permission and logs the answers.
class AndroidPermissionSample : public EngageSample {
public:
    std::vector<Entry> Buttons() override;
    COMPONENT(AndroidPermissionSample, EngageSample)

protected:
    void OnCreate() override;
};
