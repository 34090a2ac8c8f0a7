#include "sdk/core/web/ServiceHelper.h"

#include <optional>
#include <stdexcept>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "sdk/core/Helper.h"
#include "sdk/core/PrefHelper.h"
#include "sdk/core/ReflectionHelper.h"
#include "sdk/core/Stores.h"
#include "sdk/core/ZuvFramework.h"
#include "sdk/core/web/AppIdentity.h"

namespace Zuv {

namespace {

AppStatic<std::optional<ServiceHelper::Header>> currentHeader;
AppStatic<std::string> deviceIdCache;
AppStatic<std::string> trackingIdCache;

// A desktop has no advertising or hardware ids; its model and system are what the system says.
struct DesktopInfo : ServiceHelper::Header::AdditionalInfo {
    DesktopInfo() {
        devicemodule = Device::Model();
        operatingSystem = Device::OperatingSystem();
    }
};
AppStatic<DesktopInfo> additionalInfo;

constexpr const char* TrackingKey = "trackingid";
constexpr std::string_view ChannelManagerClass = "Zuv.GameChannelManager";

}  // namespace

ServiceHelper::Header::Header(std::string userid, std::string usersession, std::string apiid, std::string apisig,
                              std::string channelversion)
    : userid(std::move(userid)),
      usertoken(std::move(usersession)),
      apiid(std::move(apiid)),
      apisig(std::move(apisig)),
      channelversion(std::move(channelversion)) {}

std::string ServiceHelper::Header::trackingid() const {
    return TrackingID::GetTrackingID();
}

void ServiceHelper::Header::trackingid(const std::string& value) {
    TrackingID::SetTrackingID(&value);
}

std::string ServiceHelper::Header::userseed() const {
    return DeriveUserSeed(userid);
}

ServiceHelper::Header::AdditionalInfo& ServiceHelper::Header::addinfo() {
    return *additionalInfo;
}

ServiceHelper::Header ServiceHelper::MakeHeader(const std::string& userid, const std::string& usertoken,
                                                const std::string& apiid, const std::string& apisig,
                                                const std::string& channelversion) {
    return Header{userid, usertoken, apiid.empty() ? AppIdentity::Id() : apiid,
                  apisig.empty() ? AppIdentity::Sig() : apisig,
                  channelversion.empty() ? GetChannelName() : channelversion};
}

ServiceHelper::Header& ServiceHelper::GetHeaderInfo() {
    if (!*currentHeader) currentHeader->emplace(MakeHeader({}, {}, {}, {}, {}));
    return **currentHeader;
}

std::string ServiceHelper::GetChannelName() {
    std::string configured = AppIdentity::ConfigText("AutoBuild", "GameChannel", "default");
    if (!configured.empty() && configured != "default") return configured;
    // A channel that the configuration leaves open is the channel manager's, where the app has one.
    for (const ClassInfo* type : ReflectionHelper::GetTypesByPrefix(ChannelManagerClass)) {
        if (type->fullName != ChannelManagerClass) continue;
        if (const auto channel = type->staticMethods.find("GetChannel"); channel != type->staticMethods.end()) {
            return channel->second();
        }
    }
    return configured;
}

std::string DeriveUserSeed(const std::string& userid) {
    const size_t partLength = userid.size() / 4;
    if (partLength == 0) throw std::invalid_argument{"Part length has to be positive."};
    // Consecutive pieces of a quarter's length; what is left after the fourth is not used.
    const auto part = [&](size_t index) { return userid.substr(index * partLength, partLength); };
    // Fixed for good: saves made under another order cannot be read.
    return Helper::CalculateMD5Hash(part(2) + part(0) + part(3) + part(1));
}

std::string DeviceID::PrefKey() {
    return ApplicationHelper::BundleIdentifier() + "-DeviceID";
}

std::string DeviceID::GetDeviceID() {
    if (!deviceIdCache->empty()) return *deviceIdCache;
    std::string id = PrefHelper::GetString(PrefKey());
    if (id.empty()) {
        ZuvFramework::Log("[DeviceID]Create new device ID");
        id = BasisHelper::GUID();
        PrefHelper::SetString(PrefKey(), id);
    }
    *deviceIdCache = id;
    return id;
}

std::string TrackingID::GetTrackingID() {
    if (trackingIdCache->empty()) *trackingIdCache = ReinstallPersistent::GetValue(TrackingKey);
    if (trackingIdCache->empty()) {
        *trackingIdCache = CreateNewTrackingID();
        ReinstallPersistent::SetKeyValue(TrackingKey, *trackingIdCache);
    }
    return *trackingIdCache;
}

void TrackingID::SetTrackingID(const std::string* trackingid) {
    if (!trackingid) return;
    ReinstallPersistent::SetKeyValue(TrackingKey, *trackingid);
    *trackingIdCache = *trackingid;
}

std::string TrackingID::CreateNewTrackingID() {
    return BasisHelper::GUID();
}

std::string Masked(const std::string& secret) {
    if (secret.size() <= 4) return std::string(secret.size(), '*');
    return std::string(secret.size() - 4, '*') + secret.substr(secret.size() - 4);
}

}  // namespace Zuv
