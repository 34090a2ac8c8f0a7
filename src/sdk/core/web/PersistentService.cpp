#include "sdk/core/web/PersistentService.h"

#include <boost/json.hpp>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "sdk/core/web/CoreServices.h"
#include "sdk/core/web/RC4.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvHttpRequest.h"
#include "sdk/core/web/ZuvServerConfig.h"

namespace json = boost::json;

namespace Zuv {

namespace {

constexpr const char* Category = "PersistentServiceLog";

struct State {
    std::string url;
    std::function<void(const std::string&, const std::string&, int32_t)> analytics;
};
AppStatic<State> state;

void Report(const std::string& action, const std::string& label, int32_t version) {
    if (state->analytics) state->analytics(action, label, version);
}

void WarnIfSignedOut() {
    if (ServiceHelper::GetHeaderInfo().userid.empty()) {
        Log::Warning("user id is null!, uploading data require user signed in.");
    }
}

// What differs between downloading one's own save and a friend's.
struct DownloadKind {
    std::string locationUrl;
    std::string locationName, mainName, patchName;
    std::string action, logName;
    std::string seed;  // Empty when it could not be made; the failure is raised where it is needed.
    std::string seedError;
};

std::string Text(const json::object& fields, const char* key) {
    const json::value* value = fields.if_contains(key);
    return value && value->is_string() ? std::string{value->as_string()} : std::string{};
}

Bytes Decipher(const HttpResponse& response, const DownloadKind& kind) {
    if (kind.seed.empty()) throw std::invalid_argument{kind.seedError};
    return RC4::EncryptOptimize(response.body, kind.seed);
}

void Download(std::shared_ptr<const DownloadKind> kind, int32_t version, PersistentService::DownloadCallback callback) {
    const auto fail = [kind, version, callback](const std::string& message) {
        Report(kind->action, message, version);
        callback("Failed:" + message, std::nullopt, std::nullopt);
    };
    const auto refuse = [kind, version, callback](const HttpResponse& response) {
        Core::Log("PersistentServiceLog download failed: " + std::to_string(response.status));
        Report(kind->action, response.Text(), version);
        callback(response.Text(), std::nullopt, std::nullopt);
    };
    try {
        ZuvHttpRequest::MakeZuvRequest(
            kind->locationName, "GET", kind->locationUrl, Bytes{},
            std::map<std::string, std::string>{{"SaveFileVersion", std::to_string(version)}}, 90,
            [=](const std::string& result, const HttpResponse* response) {
                if (!response || response->failure != HttpFailure::None) return fail(result);
                if (response->status != 200) return refuse(*response);
                try {
                    const json::value parsed = json::parse(response->Text());
                    Log::Info("{} result:{}", kind->logName, response->Text());
                    const json::object& fields = parsed.as_object();
                    const std::string base = Text(fields, "baseURL");
                    const std::string main = Text(fields, "mainSaveFileURL");
                    const std::string patch = Text(fields, "patchFileURL");
                    if (base.empty() || main.empty()) {
                        Report(kind->action, "Can't get baseUrl or mainUrl", version);
                        callback("Can't get baseUrl or mainUrl", std::nullopt, std::nullopt);
                        return;
                    }
                    // The addresses come from the service: the HTTP layer fetches them only over http or https.
                    ZuvHttpRequest::MakeNormalRequest(
                        kind->mainName, "GET", base + main, "", {}, 30,
                        [=](const std::string& mainResult, const HttpResponse* mainResponse) {
                            if (!mainResponse || mainResponse->failure != HttpFailure::None) return fail(mainResult);
                            if (mainResponse->status != 200) return refuse(*mainResponse);
                            try {
                                Bytes mainBlob = Decipher(*mainResponse, *kind);
                                if (patch.empty()) {
                                    Report(kind->action, "Main OK", version);
                                    callback("OK", mainBlob, std::nullopt);
                                    return;
                                }
                                ZuvHttpRequest::MakeNormalRequest(
                                    kind->patchName, "GET", base + patch, "", {}, 30,
                                    [=](const std::string& patchResult, const HttpResponse* patchResponse) {
                                        if (!patchResponse || patchResponse->failure != HttpFailure::None) {
                                            return fail(patchResult);
                                        }
                                        if (patchResponse->status != 200) return refuse(*patchResponse);
                                        try {
                                            Bytes patchBlob = Decipher(*patchResponse, *kind);
                                            Report(kind->action, "Main Patch OK", version);
                                            callback("OK", mainBlob, patchBlob);
                                        } catch (const std::exception& error) {
                                            fail(error.what());
                                        }
                                    });
                            } catch (const std::exception& error) {
                                fail(error.what());
                            }
                        });
                } catch (const std::exception& error) {
                    Core::Log("PersistentServiceLog download failed: " + std::to_string(response->status));
                    fail(error.what());
                }
            });
    } catch (const std::exception& error) {
        Report(kind->action, error.what(), version);
        callback(ZuvHttpRequest::ClientErrorText(error.what()), std::nullopt, std::nullopt);
    }
}

std::shared_ptr<DownloadKind> MakeKind(const std::string& userid) {
    auto kind = std::make_shared<DownloadKind>();
    try {
        kind->seed = PersistentService::calcSeed(userid);
    } catch (const std::exception& error) {
        kind->seedError = error.what();
    }
    return kind;
}

}  // namespace

void PersistentService::Init(const std::string& url) {
    state->url = url.empty() ? ZuvServerConfig::currentConfig().GAMESAVE_SERVER_CHINA : url;
}

const std::string& PersistentService::finalurl() {
    const ZuvServerConfig& config = ZuvServerConfig::currentConfig();
    const DnsResult region = DnsChecker::instance().result;
    if (region == DnsResult::Global) {
        state->url = config.GAMESAVE_SERVER_GLOBAL;
        Core::Log("PersistentService set global url:" + state->url);
    } else if (region == DnsResult::China) {
        state->url = config.GAMESAVE_SERVER_CHINA;
        Core::Log("PersistentService set china url:" + state->url);
    }
    if (state->url.empty()) state->url = config.GAMESAVE_SERVER_CHINA;
    return state->url;
}

std::string PersistentService::calcSeed(const std::string& userid) {
    return DeriveUserSeed(userid);
}

std::function<void(const std::string&, const std::string&, int32_t)>& PersistentService::analytics() {
    return state->analytics;
}

void PersistentService::UploadData(const Bytes& bytes, bool isMain, int32_t version,
                                   std::function<void(const std::string&)> callback) {
    WarnIfSignedOut();
    try {
        const Bytes enciphered = RC4::EncryptOptimize(bytes, ServiceHelper::GetHeaderInfo().userseed());
        ZuvHttpRequest::MakeZuvRequest(
            "PersistentServiceUploadData", "POST", finalurl(), enciphered,
            std::map<std::string, std::string>{{"SaveFileType", isMain ? "main" : "patch"},
                                               {"SaveFileVersion", std::to_string(version)}},
            90, [callback, isMain, version](const std::string& result, const HttpResponse* response) {
                if (!callback) return;
                if (response && response->failure == HttpFailure::None && response->status == 200 &&
                    response->Text() == "true") {
                    Report("Upload", isMain ? "Main OK" : "Patch OK", version);
                    callback("OK");
                    return;
                }
                if (!response || response->failure != HttpFailure::None) {
                    Report("Upload", response ? response->Text() : result, version);
                    callback(result);
                    return;
                }
                Report("Upload", response->Text(), version);
                callback(result + " " + std::to_string(response->status) + " " + response->Text());
            });
    } catch (const std::exception& error) {
        Report("Upload", error.what(), version);
        Core::Log(std::string{"PersistentServiceLog upload failed: "} + error.what());
        if (callback) callback(ZuvHttpRequest::ClientErrorText(error.what()));
    }
}

void PersistentService::DownloadData(int32_t version, DownloadCallback callback) {
    WarnIfSignedOut();
    auto kind = MakeKind(ServiceHelper::GetHeaderInfo().userid);
    kind->locationUrl = finalurl();
    kind->locationName = "PersistentServiceDownloadData";
    kind->mainName = "PersistentServiceMainData";
    kind->patchName = "PersistentServicePatchData";
    kind->action = "Download";
    kind->logName = "DownloadData";
    Download(kind, version, std::move(callback));
}

void PersistentService::DownloadFriendData(int32_t version, const std::string& friendId, DownloadCallback callback) {
    WarnIfSignedOut();
    auto kind = MakeKind(friendId);
    kind->locationUrl = finalurl() + "/friend/" + HttpTransfer::Escape(friendId);
    kind->locationName = "PersistentServiceDownloadFriendData";
    kind->mainName = "PersistentServiceFriendMainData";
    kind->patchName = "PersistentServiceFirendPatchData";
    kind->action = "DownloadFriend";
    kind->logName = "DownloadFriendData";
    Download(kind, version, std::move(callback));
}

}  // namespace Zuv
