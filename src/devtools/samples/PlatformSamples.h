#pragma once

#include <functional>
#include <string>
#include <string_view>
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

namespace Zuv {
// Carries the Android sample's two settings into a scene; it does nothing of its own.
class SampleAndroidSDK : public Component {
public:
    static constexpr std::string_view Config1 = "ssss";
    static constexpr std::string_view Config2 = "sfwzww";
    COMPONENT(SampleAndroidSDK, Component)
};
}  // namespace Zuv

// Checks and requests the phone-state permission and logs the answers.
class AndroidPermissionSample : public EngageSample {
public:
    std::vector<Entry> Buttons() override;
    COMPONENT(AndroidPermissionSample, EngageSample)

protected:
    void OnCreate() override;
};

// The Android helper classes that quit the app and show a toast. A desktop has no Android activity: each call says so
// in the log and does nothing else.
namespace AndroidConnector {
void AndroidQuit();
void AndroidToast(const std::string& text);
}  // namespace AndroidConnector

// Shows the device's advertising id once the framework has it. The answer is read on a worker thread and handed to
// the main thread whole.
class GoogleADIDtest : public EngageSample {
public:
    std::string m_id;
    std::vector<Entry> Buttons() override { return {}; }
    COMPONENT(GoogleADIDtest, EngageSample)

protected:
    void OnCreate() override;
    void Draw() override;
};

// "Exit Application" and "Show Toast" through the Android helper classes.
class ExampleUI : public EngageSample {
public:
    std::string message = "This is a toast message";
    std::vector<Entry> Buttons() override;
    COMPONENT(ExampleUI, EngageSample, message)

protected:
    void Draw() override;
};

// Microphone access and the device's location, for checking the permissions that they ask for.
class Accessibility : public EngageSample {
public:
    std::string gps_info;
    float n = 0, e = 0;

    void GetAccessibility();
    void GetLocation();
    void StartLocation();
    std::vector<Entry> Buttons() override;

    COMPONENT(Accessibility, EngageSample)

protected:
    void Draw() override;

private:
    Routine Locate();
};
