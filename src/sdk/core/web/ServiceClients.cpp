#include "sdk/core/web/ServiceClients.h"
#include "sdk/core/Helper.h"

#include <boost/json.hpp>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ZuvHttpRequest.h"
#include "sdk/core/web/ZuvServerConfig.h"

namespace json = boost::json;

namespace Zuv {

namespace {

AppStatic<std::string> redeemUrl;
AppStatic<std::string> assignmentUrl;
AppStatic<Referral::Properties> referralProperties;

void onNetworkLocationChange(DnsResult result) {
    const ZuvServerConfig& config = ZuvServerConfig::currentConfig();
    if (result == DnsResult::Global) *redeemUrl = config.REDEEM_SERVER_GLOBAL;
    if (result == DnsResult::China) *redeemUrl = config.REDEEM_SERVER_CHINA;
}

RedeemService::CodeInfo ReadCode(const json::object& fields) {
    const auto text = [&](const char* key) {
        const json::value* value = fields.if_contains(key);
        return value && value->is_string() ? std::string{value->as_string()} : std::string{};
    };
    const auto number = [&](const char* key) {
        const json::value* value = fields.if_contains(key);
        return value && !value->is_null() ? value->to_number<int32_t>() : 0;
    };
    return {text("code"),      text("type"),       text("content"), number("validFrom"),
            number("validTo"), number("duration"), text("group")};
}

void FetchAssignments(const std::string& name, const std::string& url, AssignmentService::ListCallback callback) {
    try {
        ZuvHttpRequest::MakeZuvRequest(
            name, "GET", url, "", {}, 30, [callback](const std::string& result, const HttpResponse* response) {
                if (!response) {
                    callback("Failed:" + result, std::nullopt);
                    return;
                }
                try {
                    std::vector<AssignmentService::AssignmentInfo> list;
                    const json::value parsed = json::parse(response->Text());
                    for (const json::value& entry : parsed.as_array()) {
                        const json::object& fields = entry.as_object();
                        list.push_back({json::value_to<std::string>(fields.at("AssignmentID")),
                                        json::value_to<std::string>(fields.at("Content")),
                                        fields.at("Timestamp").to_number<int64_t>()});
                    }
                    callback("OK", list);
                } catch (const std::exception& error) {
                    callback(std::string{"Failed:"} + error.what(), std::nullopt);
                }
            });
    } catch (const std::exception& error) {
        callback("Failed:" + ZuvHttpRequest::ClientErrorText(error.what()), std::nullopt);
    }
}

}  // namespace

void RedeemService::Init() {
    *redeemUrl = ZuvServerConfig::currentConfig().REDEEM_SERVER_GLOBAL;
    NetworkManager::instance()->evtNetworkLocationChanged.Add(
        Unowned, [](DnsResult result) { onNetworkLocationChange(result); });
    onNetworkLocationChange(DnsChecker::instance()->result);
}

const std::string& RedeemService::finalurl() {
    if (redeemUrl->empty()) *redeemUrl = ZuvServerConfig::currentConfig().REDEEM_SERVER_CHINA;
    return *redeemUrl;
}

void RedeemService::DoRedeem(const std::string& code,
                             std::function<void(const std::string&, const std::string&)> callback) {
    try {
        const std::string body = json::serialize(json::object{{"codestring", code}});
        ZuvHttpRequest::MakeZuvRequest("DoRedeem", "POST", finalurl() + "code", body, {}, 30,
                                       [callback](const std::string& result, const HttpResponse* response) {
                                           if (!callback) return;
                                           if (!response) {
                                               callback("Failed", result);
                                           } else {
                                               callback(response->status == 200 ? "OK" : "Failed", response->Text());
                                           }
                                       });
    } catch (const std::exception& error) {
        if (callback) callback("Failed", ZuvHttpRequest::ClientErrorText(error.what()));
    }
}

void RedeemService::DoRedeemToInfo(const std::string& code,
                                   std::function<void(const std::string&, const std::optional<RedeemInfo>&)> callback) {
    DoRedeem(code, [callback](const std::string& result, const std::string& answer) {
        if (result != "OK") {
            callback("Failed:" + answer, std::nullopt);
            return;
        }
        try {
            const json::value parsed = json::parse(answer);
            if (!parsed.is_object()) {
                // An answer with nothing in it is a failure too, so that the caller always hears back.
                callback("Failed:no redeem record in the answer", std::nullopt);
                return;
            }
            const json::object& fields = parsed.as_object();
            RedeemInfo info;
            if (const json::value* codeInfo = fields.if_contains("code"); codeInfo && codeInfo->is_object()) {
                info.code = ReadCode(codeInfo->as_object());
            }
            if (const json::value* guid = fields.if_contains("guid"); guid && guid->is_string()) {
                info.guid = guid->as_string();
            }
            callback("OK", info);
        } catch (const std::exception& error) {
            callback(std::string{"Failed:"} + error.what(), std::nullopt);
        }
    });
}

Referral::Properties& Referral::properties() {
    return *referralProperties;
}

void Referral::setReferralInfo(const std::optional<ReferData>& referdata) {
    const Properties& sink = properties();
    if (!referdata || referdata->user.empty()) {
        if (!sink.clearProperty) return;
        for (const char* key : {KEY_REFER_APP, KEY_REFER_CODE, KEY_REFER_USER}) sink.clearProperty(key);
        return;
    }
    if (!sink.registerProperty) return;
    sink.registerProperty(KEY_REFER_USER, referdata->user);
    sink.registerProperty(KEY_REFER_CODE, referdata->code);
    sink.registerProperty(KEY_REFER_APP, referdata->app);
}

void AssignmentService::Init(const std::string& url) {
    *assignmentUrl = url;
}

void AssignmentService::GetAssignment(ListCallback callback) {
    FetchAssignments("GetAssignment", *assignmentUrl, std::move(callback));
}

void AssignmentService::GetMarkedAssignment(const std::string& queryId, ListCallback callback) {
    const std::string& base = *assignmentUrl;
    const std::string slash = base.ends_with('/') ? "" : "/";
    FetchAssignments("GetMarkedAssignment", base + slash + "marked?configid=" + BasisHelper::EscapeURL(queryId),
                     std::move(callback));
}

void AssignmentService::MarkAssignments(const std::vector<std::string>& ids,
                                        std::function<void(const std::string&)> callback) {
    try {
        json::array list;
        for (const std::string& id : ids) list.emplace_back(id);
        const std::string body = json::serialize(json::object{{"ids", std::move(list)}});
        Log::Info("MarkAssignments:{}", body);
        const std::string& base = *assignmentUrl;
        ZuvHttpRequest::MakeZuvRequest("MarkAssignment", "POST", base + (base.ends_with('/') ? "process" : "/process"),
                                       body, {}, 30,
                                       [callback](const std::string& result, const HttpResponse* response) {
                                           if (!callback) return;
                                           if (!response) {
                                               callback("Failed:" + result);
                                           } else {
                                               callback(response->status == 200 ? "OK" : "Failed:" + response->Text());
                                           }
                                       });
    } catch (const std::exception& error) {
        if (callback) callback(std::string{"Failed:"} + error.what());
    }
}

}  // namespace Zuv
