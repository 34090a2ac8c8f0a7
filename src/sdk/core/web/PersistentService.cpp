/*
 * Uploads and downloads a user's save data, enciphered with RC4. An upload is a single POST. A
 * download is a chain: a first request returns JSON with file addresses, then the main blob is
 * fetched, then the patch if one is named, and the callback receives them deciphered. A Download
 * object holds the state of that chain and stays alive through the shared pointer captured by each
 * pending request. The service address and the analytics function are shared by all calls, and
 * finalurl() may replace the address whenever it is asked for it.
 */
#include "sdk/core/web/PersistentService.h"
#include "sdk/core/Helper.h"

#include <boost/json.hpp>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "sdk/core/ZuvFramework.h"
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
    // Set by Init and replaced by finalurl() once the region is known.
    std::string url;
    std::function<void(const std::string&, const std::string&, int32_t)> analytics;
};
AppStatic<State> state;

// Without an analytics function the event is only logged, with its action but not its label or
// version.
void Report(const std::string& action, const std::string& label, int32_t version) {
    if (!state->analytics) return ZuvFramework::Log("PersistentService==>analytics is null, abort. " + action);
    state->analytics(action, label, version);
}

// Only warns; the callers go on with the request.
void WarnIfSignedOut() {
    if (ServiceHelper::GetHeaderInfo().userid.empty()) {
        Log::Warning("user id is null!, uploading data require user signed in.");
    }
}

// What differs between downloading one's own save and a friend's.
struct DownloadKind {
    std::string locationUrl;
    std::string locationName, mainName, patchName;
    // The action goes to analytics with each report; logName appears only in the log line for the
    // file locations.
    std::string action, logName;
    std::string seed;  // Empty when it could not be made; the failure is raised where it is needed.
    std::string seedError;
};

// A missing field and one that is not a string both read as empty, so a "patchFileURL" of null
// means that there is no patch.
std::string Text(const json::object& fields, const char* key) {
    const json::value* value = fields.if_contains(key);
    return value && value->is_string() ? std::string{value->as_string()} : std::string{};
}

// One download, from the file locations to the deciphered blobs; each step ends in one call of the callback.
class Download : public std::enable_shared_from_this<Download> {
public:
    Download(std::shared_ptr<const DownloadKind> kind, int32_t version, PersistentService::DownloadCallback callback)
        : kind(std::move(kind)), version(version), callback(std::move(callback)) {}

    // The object must already be owned by a shared_ptr, or shared_from_this() throws. A request
    // that cannot be sent ends here, with the error text and no blobs.
    void Start() {
        try {
            ZuvHttpRequest::MakeZuvRequest(
                kind->locationName, "GET", kind->locationUrl, Bytes{},
                std::map<std::string, std::string>{{"SaveFileVersion", std::to_string(version)}}, 90,
                [self = shared_from_this()](const std::string& result, const HttpResponse* response) {
                    self->OnLocations(result, response);
                });
        } catch (const std::exception& error) {
            Report(kind->action, error.what(), version);
            callback(ZuvHttpRequest::ClientErrorText(error.what()), std::nullopt, std::nullopt);
        }
    }

private:
    void Fail(const std::string& message) const {
        Report(kind->action, message, version);
        callback("Failed:" + message, std::nullopt, std::nullopt);
    }

    // For an answer with a status other than 200. The server's text reaches the callback as it is,
    // without the "Failed:" that Fail puts in front.
    void Refuse(const HttpResponse& response) const {
        ZuvFramework::Log(std::string{Category} + " download failed: " + std::to_string(response.status));
        Report(kind->action, response.Text(), version);
        callback(response.Text(), std::nullopt, std::nullopt);
    }

    // True when the answer is a 200; otherwise it has been reported.
    bool Accept(const std::string& result, const HttpResponse* response) const {
        // The transport is judged before the status, since without a complete exchange the result
        // text is what explains the failure.
        if (!response || response->failure != HttpFailure::None) {
            Fail(result);
            return false;
        }
        if (response->status != 200) {
            Refuse(*response);
            return false;
        }
        return true;
    }

    // RC4 applies the same key stream in both directions, so the enciphering function also
    // deciphers. A seed that could not be made is raised only here, after the first blob has
    // arrived, and reaches the callback through the catch in Fetch.
    Bytes Decipher(const HttpResponse& response) const {
        if (kind->seed.empty()) throw std::invalid_argument{kind->seedError};
        return RC4::EncryptOptimize(response.body, kind->seed);
    }

    // The addresses come from the service: the HTTP layer fetches them only over http or https.
    void Fetch(const std::string& name, const std::string& url, void (Download::*next)(const HttpResponse&)) {
        // The next step runs only for an accepted answer. What it throws ends in Fail, and that
        // includes an error from starting the patch request inside OnMain.
        ZuvHttpRequest::MakeNormalRequest(
            name, "GET", url, "", {}, 30,
            [self = shared_from_this(), next](const std::string& result, const HttpResponse* response) {
                if (!self->Accept(result, response)) return;
                try {
                    ((*self).*next)(*response);
                } catch (const std::exception& error) {
                    self->Fail(error.what());
                }
            });
    }

    void OnLocations(const std::string& result, const HttpResponse* response) {
        if (!Accept(result, response)) return;
        try {
            // Text that is not JSON, or JSON whose top level is not an object, throws and ends in
            // Fail below.
            const json::value parsed = json::parse(response->Text());
            Log::Info("{} result:{}", kind->logName, response->Text());
            const json::object& fields = parsed.as_object();
            base = Text(fields, "baseURL");
            const std::string main = Text(fields, "mainSaveFileURL");
            patch = Text(fields, "patchFileURL");
            // The patch may be missing, but without a base or main address there is nothing to
            // fetch.
            if (base.empty() || main.empty()) {
                Report(kind->action, "Can't get baseUrl or mainUrl", version);
                callback("Can't get baseUrl or mainUrl", std::nullopt, std::nullopt);
                return;
            }
            // The two parts are joined as they stand; no slash is added between them.
            Fetch(kind->mainName, base + main, &Download::OnMain);
        } catch (const std::exception& error) {
            ZuvFramework::Log(std::string{Category} + " download failed: " + std::to_string(response->status));
            Fail(error.what());
        }
    }

    void OnMain(const HttpResponse& response) {
        // Kept in the object, because it has to wait for the patch before both are handed over.
        mainBlob = Decipher(response);
        if (patch.empty()) {
            Report(kind->action, "Main OK", version);
            callback("OK", mainBlob, std::nullopt);
            return;
        }
        // If the patch then fails, the whole download fails: the callback gets no blobs, not even
        // the main one.
        Fetch(kind->patchName, base + patch, &Download::OnPatch);
    }

    void OnPatch(const HttpResponse& response) {
        const Bytes patchBlob = Decipher(response);
        Report(kind->action, "Main Patch OK", version);
        callback("OK", mainBlob, patchBlob);
    }

    std::shared_ptr<const DownloadKind> kind;
    int32_t version;
    // Called without a check, so a download needs a callback; UploadData accepts an empty one.
    PersistentService::DownloadCallback callback;
    std::string base, patch;
    Bytes mainBlob;
};

// Stores a seed failure instead of throwing it, so that the caller learns of it through the
// download's callback.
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

// This address holds only while the region is undecided: finalurl() replaces it as soon as the
// probe reports Global or China.
void PersistentService::Init(const std::string& url) {
    state->url = url.empty() ? ZuvServerConfig::currentConfig().GAMESAVE_SERVER_CHINA : url;
}

// Looks at the region on each call, so requests made after the probe has finished use the right
// server. The reference is to the shared text, which a later call may change.
const std::string& PersistentService::finalurl() {
    const ZuvServerConfig& config = ZuvServerConfig::currentConfig();
    const DnsResult region = DnsChecker::instance()->result;
    if (region == DnsResult::Global) {
        state->url = config.GAMESAVE_SERVER_GLOBAL;
        ZuvFramework::Log("PersistentService set global url:" + state->url);
    } else if (region == DnsResult::China) {
        state->url = config.GAMESAVE_SERVER_CHINA;
        ZuvFramework::Log("PersistentService set china url:" + state->url);
    }
    // Reached with an empty address when Init has not run and the region is still undecided.
    if (state->url.empty()) state->url = config.GAMESAVE_SERVER_CHINA;
    return state->url;
}

std::string PersistentService::calcSeed(const std::string& userid) {
    return DeriveUserSeed(userid);
}

// Gives out the stored function itself: callers set it by assignment, and Report uses whatever is
// there when it runs.
std::function<void(const std::string&, const std::string&, int32_t)>& PersistentService::analytics() {
    return state->analytics;
}

void PersistentService::UploadData(const Bytes& bytes, bool isMain, int32_t version,
                                   std::function<void(const std::string&)> callback) {
    WarnIfSignedOut();
    try {
        // Inside the try, so that a failure to make the seed or to encipher is reported like a
        // request that cannot be sent.
        const Bytes enciphered = RC4::EncryptOptimize(bytes, ServiceHelper::GetHeaderInfo().userseed());
        ZuvHttpRequest::MakeZuvRequest(
            "PersistentServiceUploadData", "POST", finalurl(), enciphered,
            std::map<std::string, std::string>{{"SaveFileType", isMain ? "main" : "patch"},
                                               {"SaveFileVersion", std::to_string(version)}},
            90, [callback, isMain, version](const std::string& result, const HttpResponse* response) {
                // Without a callback the answer is dropped, analytics report included.
                if (!callback) return;
                // Success takes both a status of 200 and a body of exactly "true". A 200 with
                // "false" falls through to the end and gives the result text followed by " 200
                // false".
                if (response && response->failure == HttpFailure::None && response->status == 200 &&
                    response->Text() == "true") {
                    Report("Upload", isMain ? "Main OK" : "Patch OK", version);
                    callback("OK");
                    return;
                }
                // No complete exchange, so there is no status worth adding and the result text
                // goes out alone.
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
        ZuvFramework::Log(std::string{Category} + " upload failed: " + error.what());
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
    // The temporary pointer ends with this line; from then on the pending request's callback keeps
    // the download alive.
    std::make_shared<Download>(kind, version, std::move(callback))->Start();
}

void PersistentService::DownloadFriendData(int32_t version, const std::string& friendId, DownloadCallback callback) {
    WarnIfSignedOut();
    // The seed comes from the friend's id, not the signed-in user's, because it has to match the
    // one the friend's data was enciphered with.
    auto kind = MakeKind(friendId);
    // The id becomes part of the path and is escaped for that; the seed above is made from the
    // plain id.
    kind->locationUrl = finalurl() + "/friend/" + BasisHelper::EscapeURL(friendId);
    kind->locationName = "PersistentServiceDownloadFriendData";
    kind->mainName = "PersistentServiceFriendMainData";
    kind->patchName = "PersistentServiceFirendPatchData";
    kind->action = "DownloadFriend";
    kind->logName = "DownloadFriendData";
    std::make_shared<Download>(kind, version, std::move(callback))->Start();
}

}  // namespace Zuv
