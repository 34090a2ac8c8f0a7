/*
 * Puts a new identity in place after a sign-in, then starts what follows from it: the region
 * probe, the framework configuration and, where the device has an id to give, its registration
 * with the ad service. The identity comes first because its headers are read at the moment a
 * request is sent.
 */
#include <boost/json.hpp>

#include "sdk/core/ZuvFramework.h"
#include "sdk/core/config/FrameworkConfig.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvHttpRequest.h"
#include "sdk/core/web/ZuvServerConfig.h"

namespace Zuv {

namespace {

// The ad service of the region the probe names.
std::string AdServiceUrl() {
    const ZuvServerConfig& config = ZuvServerConfig::currentConfig();
    // Any result other than China selects the global address. The result is taken as it stands at
    // the call; nothing here waits for the probe.
    return DnsChecker::instance()->result == DnsResult::China ? config.ADSERVICE_SERVER_CHINA
                                                              : config.ADSERVICE_SERVER_GLOBAL;
}

}  // namespace

void ServiceHelper::Init(const std::string& userid, const std::string& usertoken, const std::string& apiid,
                         const std::string& apisig, const std::string& channelversion,
                         std::function<void(const boost::json::object*)> callback) {
    ZuvFramework::Log("ServicesHelper.Init userid:" + userid);
    RefreshTestEnv();
    GetHeaderInfo() = MakeHeader(userid, usertoken, apiid, apisig, channelversion);
    DnsChecker::instance()->Init();
    // Wrapped because calling an empty std::function throws.
    FrameworkConfig::Init([callback](const boost::json::object* config) {
        if (callback) callback(config);
    });

    const Header::AdditionalInfo& info = Header::addinfo();
    boost::json::object body;
    // The idfa wins over the android_id, and one id at most is sent, as in
    // {"idtype":"idfa","ids":["X"]}. With neither, Init returns here, so a step added further down
    // would be skipped on such a device.
    if (!info.idfa.empty()) {
        body = {{"idtype", "idfa"}, {"ids", boost::json::array{info.idfa}}};
    } else if (!info.android_id.empty()) {
        body = {{"idtype", "imei"}, {"ids", boost::json::array{info.android_id}}};
    } else {
        return;
    }
    ZuvHttpRequest::MakeZuvRequest(
        "AddDeviceInfo", "POST", AdServiceUrl() + "AddDeviceInfo", boost::json::serialize(body), {}, 10,
        [](const std::string& result, const HttpResponse*) { ZuvFramework::Log("AddDeviceInfo result:" + result); });
}

}  // namespace Zuv
