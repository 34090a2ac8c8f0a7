#pragma once

#include <functional>
#include <memory>
#include <string>

#include <boost/json/object.hpp>

// Who is asking: the identity that every request to the framework's own services carries, and the ids of this device
// and install that go with it.
namespace Zuv {

class ServiceHelper {
public:
    struct Header {
        // What the device itself tells about it; read once per process.
        struct AdditionalInfo {
            std::string idfa, idfv, google_adid, android_id, devicemodule, operatingSystem;
        };

        Header(std::string userid, std::string usersession, std::string apiid, std::string apisig,
               std::string channelversion);

        std::string userid;
        std::string usertoken;  // A secret: never logged or shown.
        std::string apiid;
        std::string apisig;  // A secret too.
        std::string channelversion;
        std::string abtestingname;
        std::string adplatform;

        std::string trackingid() const;
        void trackingid(const std::string& value);
        // The cloud save's key, made from the user id at every read. Throws for a user id of fewer than 4 characters.
        std::string userseed() const;
        // What the device tells about itself; a desktop has neither advertising nor hardware ids.
        static AdditionalInfo& addinfo();
    };

    // The current identity; made from the app's identifiers alone before any sign-in.
    static Header& GetHeaderInfo();
    static std::string GetChannelName();
    static bool isIOSSandbox() { return false; }
    static void RefreshTestEnv() {}

    // After each sign-in: a new identity, a fresh region probe, the configuration loaders and the registration of the
    // device. The callback, if any, gets the framework configuration.
    static void Init(const std::string& userid, const std::string& usertoken, const std::string& apiid,
                     const std::string& apisig, const std::string& channelversion,
                     std::function<void(const boost::json::object*)> callback = {});

    // The header rule: empty identifiers fall back to the app's own and to the channel name.
    static Header MakeHeader(const std::string& userid, const std::string& usertoken, const std::string& apiid,
                             const std::string& apisig, const std::string& channelversion);
};

// The key of the cloud save for any user id: its four quarters in a fixed order, digested.
std::string DeriveUserSeed(const std::string& userid);

namespace DeviceID {
// Read or made once per process, kept in the preferences; never empty.
std::string GetDeviceID();
std::string PrefKey();
}  // namespace DeviceID

namespace TrackingID {
std::string GetTrackingID();
void SetTrackingID(const std::string* trackingid);
std::string CreateNewTrackingID();
}  // namespace TrackingID

// Only the last four characters of a secret, for a log line or a screen.
std::string Masked(const std::string& secret);

}  // namespace Zuv
