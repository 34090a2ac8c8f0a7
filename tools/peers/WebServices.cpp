/*
 * Answers over HTTP for the online services that a game calls: accounts, a configuration portal,
 * an event report and game analytics. The constructor ties each route to a handler, and the
 * handlers share their accounts, sessions, tokens and tallies under one mutex. Sessions, link
 * codes and transfer tokens all lead to an account by its position in one list. The settings
 * written for the game carry this instance's port and secret, so they have to come from the same
 * object that then answers. The command-line options decide whether there is an instance at all
 * and where its tallies go in the end.
 */
#include "peers/WebServices.h"

#include <fmt/core.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <CLI/CLI.hpp>

#include <boost/asio/ip/address.hpp>
#include <boost/json.hpp>
#include <fstream>
#include <random>

#include "engine/core/Strings.h"
#include "engine/storage/Resources.h"
#include "sdk/core/Helper.h"

namespace json = boost::json;

namespace {

// The key of the game-analytics service in these settings; the secret is made for each run.
constexpr std::string_view GameKey = "henhouse";

// The account service's result codes that a caller acts on.
constexpr int Ok = 0;
constexpr int AuthFailed = 8401;
// A request without a session header gets this code; one whose session is no longer kept gets the
// next.
constexpr int NotSignedIn = 8403;
constexpr int SessionInvalid = 8404;
// Comes with a transfer token for the account that holds the sign-in, so that the caller can go on
// with "transfer".
constexpr int BindInUse = 8701;

// Each name becomes a POST route. `AccountService` passes what it does not handle itself to
// `MoveSignIn`, which takes any name but "bind" and "switch" for "transfer": a name added here
// needs a branch of its own before that.
constexpr std::array AccountOperations{"signin",   "account",     "bind",       "unbind", "switch",
                                       "transfer", "link/create", "link/apply", "logout"};

// Two digits a byte, with the leading zero kept, so the text is twice as long as `bytes`: 16 gives
// 32 characters.
std::string RandomHex(size_t bytes) {
    std::random_device device;
    std::string text;
    for (size_t at = 0; at < bytes; ++at) text += fmt::format("{:02x}", device() & 0xff);
    return text;
}

HttpPeer::Reply Json(const json::object& body, int status = 200) {
    return {status, json::serialize(body), {{"Content-Type", "application/json"}}};
}

// The result travels in the body's "code" while the HTTP status stays 200, for refusals too. An
// empty message is left out of the body.
HttpPeer::Reply Code(int code, std::string message = {}) {
    json::object body{{"code", code}};
    if (!message.empty()) body["message"] = message;
    return Json(body);
}

std::string Signature(std::string_view secret, std::string_view body) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(body.data()), body.size(), digest, &length);
    // The raw digest is encoded, not its hex form. It may hold zero bytes, so its length goes
    // along instead of being looked for.
    return Zuv::Helper::Base64Encode({reinterpret_cast<const char*>(digest), length});
}

// "provider:token" of a sign-in body, empty when it names neither.
std::string LoginOf(const json::object& body) {
    const json::value* provider = body.if_contains("provider");
    const json::value* tokens = body.if_contains("tokens");
    // The kinds are checked before `as_object` and `as_string`, which throw on a value of another
    // kind.
    if (!provider || !provider->is_string() || !tokens || !tokens->is_object()) return {};
    const json::value* token = tokens->as_object().if_contains("token");
    if (!token || !token->is_string() || token->as_string().empty()) return {};
    return std::string{provider->as_string()} + ":" + std::string{token->as_string()};
}

// A missing field and one that is not a string both read as empty, so callers test for emptiness
// alone.
std::string TextField(const json::object& body, std::string_view key) {
    const json::value* value = body.if_contains(key);
    return value && value->is_string() ? std::string{value->as_string()} : std::string{};
}

std::string ReadContent(std::string_view path) {
    auto text = Resources::LoadText(path);
    if (!text) throw std::runtime_error{fmt::format("the game's content has no {}", path)};
    return std::move(*text);
}

// Takes an address in numbers: `make_address` throws on a host name. The argument itself is handed
// back, so that the check fits into the constructor's initializer list.
const std::string& LoopbackOnly(const std::string& host) {
    if (!boost::asio::ip::make_address(host).is_loopback()) {
        throw std::invalid_argument{"the web services listen on loopback only, not on " + host};
    }
    return host;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The text is written under a passing name in the same folder and then renamed, so that the
    // final name does not show a file still being written. The stream is a temporary, closed at
    // the end of its statement and so before the rename.
    const std::filesystem::path unfinished = path.string() + ".part";
    std::ofstream{unfinished, std::ios::binary} << text;
    std::filesystem::rename(unfinished, path);
}

}  // namespace

// The handlers keep `this`, so the object must stay at one address for as long as the peer can
// call them. The secret is new for each instance: settings written by an earlier one do not sign
// for this one.
WebServices::WebServices(const std::string& host, int port)
    : host(LoopbackOnly(host)), secret(RandomHex(16)), peer(HttpPeer::Plain, host, port) {
    for (const char* operation : AccountOperations) {
        peer.When("POST", fmt::format("/account/{}", operation)).AnswerWith([this, operation](const auto& request) {
            return AccountService(operation, request);
        });
    }
    peer.When("GET", "/report").AnswerWith([this](const auto& request) { return Report(request); });
    peer.When("GET", "/portal/generalconfig").AnswerWith([this](const auto& request) { return Portal(request); });
    peer.When("GET", "/portal/docs/AdMediationConfig").AnswerWith([this](const auto&) {
        Count("portal document", true);
        // No advert network can play on this machine: the mediation keeps adverts off.
        return Json({{"ADConfigID", "henhouse-peer"}, {"ADEnable", false}, {"ADPlayTimeout", 5}});
    });
    peer.When("POST", fmt::format("/ga/v2/{}/init", GameKey)).AnswerWith([this](const auto& request) {
        return GameAnalytics(true, request);
    });
    peer.When("POST", fmt::format("/ga/v2/{}/events", GameKey)).AnswerWith([this](const auto& request) {
        return GameAnalytics(false, request);
    });
}

std::string WebServices::BaseUrl() const {
    return fmt::format("http://{}:{}", host, peer.Port());
}

// Takes the mutex itself, so it must not be called with the mutex held; the account operations,
// which hold it, raise their tallies directly. A service gets its entry, and so its line in the
// report, with its first request.
void WebServices::Count(const std::string& service, bool answered) {
    const std::lock_guard lock{mutex};
    Tally& tally = tallies[service];
    ++(answered ? tally.answered : tally.refused);
}

// Returns a copy made under the mutex, so the caller can go through it, or write it to a file,
// without holding up the handlers.
std::map<std::string, WebServices::Tally> WebServices::Tallies() const {
    const std::lock_guard lock{mutex};
    return tallies;
}

void WebServices::WriteReport(const std::filesystem::path& path) const {
    std::ofstream report{path};
    for (const auto& [service, tally] : Tallies()) {
        report << service << " answered " << tally.answered << " refused " << tally.refused << " twice " << tally.twice
               << '\n';
    }
}

// Replies do not depend on this call: it only takes the requests that the peer has gathered and
// prints those outside the known paths. It goes by the start of the path, not by the single
// routes.
void WebServices::Step() {
    for (const HttpPeer::Request& request : peer.TakeRequests()) {
        const std::string path = request.Path();
        const bool known = path == "/report" || path.starts_with("/ga/v2/") || path.starts_with("/account/") ||
                           path.starts_with("/portal/");
        if (!known) fmt::print(stderr, "no web service for {} {}\n", request.method, path);
    }
}

// The service keeps its accounts for the run: a sign-in by a provider's token finds the account that the token
// signed in before, or makes one.
HttpPeer::Reply WebServices::AccountService(const std::string& operation, const HttpPeer::Request& request) {
    json::object body;
    try {
        json::value parsed = json::parse(request.body);
        if (!parsed.is_object()) throw std::invalid_argument{"not an object"};
        body = std::move(parsed.as_object());
    } catch (const std::exception&) {
        // Counted before the mutex is taken, since `Count` takes it. Every operation needs a JSON
        // object as its body, "logout" too, even where no field of it is read.
        Count("account " + operation, false);
        return Json({{"code", AuthFailed}, {"message", "the body is no JSON object"}}, 400);
    }
    // Held to the end of the request, through `SignIn`, `MoveSignIn`, `OpenSession`, `Refuse` and
    // `Answer`, which all rely on it and take no lock of their own.
    const std::lock_guard lock{mutex};
    if (operation == "signin") return SignIn(body);

    // Every other operation is the signed-in player's.
    const std::optional<std::string> session = request.Header("X-Zuv-Session");
    if (!session || session->empty()) return Refuse(operation, NotSignedIn, "not signed in");
    const auto held = sessions.find(*session);
    if (held == sessions.end()) return Refuse(operation, SessionInvalid, "the session has ended");
    // A position stays good for the whole run, since accounts are only ever added at the end and
    // none is removed.
    const size_t account = held->second;
    Account& mine = accounts[account];

    if (operation == "account") return Answer(operation, {{"userid", mine.userid}});
    if (operation == "logout") {
        sessions.erase(held);
        return Answer(operation, {});
    }
    if (operation == "link/create") {
        // The counter rises before it is used, so no code is given out twice in a run: after 4
        // codes the next is 100005. The code stands for the account of the session that asked for
        // it.
        std::string code = fmt::format("{:06}", 100000 + ++issued);
        linkCodes[code] = account;
        return Answer(operation, {{"linkcode", code}});
    }
    // The session that applies a code may belong to another account; the transfer token it gets
    // stands for the account that made the code. The code is spent by this, and the token then
    // serves for "signin" or "transfer".
    if (operation == "link/apply") {
        const auto found = linkCodes.find(TextField(body, "linkcode"));
        if (found == linkCodes.end()) return Refuse(operation, AuthFailed, "unknown link code");
        const std::string token = RandomHex(12);
        transfers[token] = found->second;
        linkCodes.erase(found);
        return Answer(operation, {{"transtoken", token}});
    }
    if (operation == "unbind") {
        // The colon ends the provider's name, so that unbinding "abc" leaves a sign-in "abcd:1"
        // alone. The account itself stays, even with no sign-in left; the same provider's token
        // would then make a new account, as `SignIn` looks only at the sign-ins.
        const std::string provider = TextField(body, "provider") + ":";
        std::erase_if(mine.logins, [&](const std::string& login) { return login.starts_with(provider); });
        return Answer(operation, {});
    }
    return MoveSignIn(operation, body, held);
}

HttpPeer::Reply WebServices::Refuse(const std::string& operation, int code, std::string message) {
    ++tallies["account " + operation].refused;
    return Code(code, std::move(message));
}

// Sets "code" last, over whatever `fields` holds there, so it suits successes only. Needs the
// mutex held, as `Refuse` does.
HttpPeer::Reply WebServices::Answer(const std::string& operation, json::object fields) {
    ++tallies["account " + operation].answered;
    fields["code"] = Ok;
    return Json(fields);
}

// Adds a session and ends none, so one account can have several at once; "switch" drops the old
// one itself.
std::string WebServices::OpenSession(size_t account) {
    std::string session = RandomHex(16);
    sessions[session] = account;
    return session;
}

// By a transfer token, which hands over its account once, or by a provider's token.
HttpPeer::Reply WebServices::SignIn(const json::object& body) {
    const std::string operation = "signin";
    // A transfer token goes before a provider: when it is unknown the sign-in is refused, even if
    // the body names a provider as well.
    if (const std::string token = TextField(body, "transtoken"); !token.empty()) {
        const auto found = transfers.find(token);
        if (found == transfers.end()) return Refuse(operation, AuthFailed, "unknown transfer token");
        // The position is copied out before the erase, which ends `found`.
        const size_t account = found->second;
        transfers.erase(found);
        return Answer(operation, {{"session", OpenSession(account)}});
    }
    const std::string login = LoginOf(body);
    if (login.empty()) return Refuse(operation, AuthFailed, "a provider and its token are needed");
    for (size_t at = 0; at < accounts.size(); ++at) {
        if (std::ranges::find(accounts[at].logins, login) != accounts[at].logins.end()) {
            return Answer(operation, {{"session", OpenSession(at)}});
        }
    }
    // The id is formed before the account is added: the first gets 100001, the second 100002.
    // "isNew" is sent only on this path.
    accounts.push_back({fmt::format("{}", 100001 + accounts.size()), {login}});
    return Answer(operation, {{"session", OpenSession(accounts.size() - 1)}, {"isNew", true}});
}

// "bind", "switch" and "transfer": the operations that move a sign-in to the session's account, or the session to
// the account of a sign-in.
HttpPeer::Reply WebServices::MoveSignIn(const std::string& operation, const json::object& body,
                                        std::map<std::string, size_t>::iterator held) {
    const size_t account = held->second;
    Account& mine = accounts[account];
    const std::string login = LoginOf(body);
    const auto owner = [&]() -> std::optional<size_t> {
        for (size_t at = 0; at < accounts.size(); ++at) {
            if (std::ranges::find(accounts[at].logins, login) != accounts[at].logins.end()) return at;
        }
        return std::nullopt;
    }();
    if (operation == "bind") {
        if (login.empty()) return Refuse(operation, AuthFailed, "a provider and its token are needed");
        if (owner && *owner != account) {
            // The caller may move that sign-in over with the transfer token.
            const std::string token = RandomHex(12);
            transfers[token] = *owner;
            // Counted as answered but not sent through `Answer`, which would put `Ok` in place of
            // the code that tells the caller of the conflict.
            ++tallies["account bind"].answered;
            return Json({{"code", BindInUse}, {"transtoken", token}});
        }
        // A sign-in that is already this account's is answered as a success and not added a second
        // time.
        if (!owner) mine.logins.push_back(login);
        return Answer(operation, {});
    }
    if (operation == "switch") {
        if (login.empty() || !owner) return Refuse(operation, AuthFailed, "no account signs in so");
        // Only the caller's session ends; the account it leaves keeps its sign-ins and its other
        // sessions.
        sessions.erase(held);
        return Answer(operation, {{"session", OpenSession(*owner)}, {"userid", accounts[*owner].userid}});
    }
    // "transfer": the provider's sign-in of the token's account moves to the caller's.
    const auto found = transfers.find(TextField(body, "transtoken"));
    const std::string provider = TextField(body, "provider") + ":";
    // A length of 1 is the colon alone, so the body named no provider. The refusal comes before
    // the erase below, so that the token can still be used.
    if (found == transfers.end() || provider.size() == 1)
        return Refuse(operation, AuthFailed, "unknown transfer token");
    Account& from = accounts[found->second];
    transfers.erase(found);
    for (auto at = from.logins.begin(); at != from.logins.end();) {
        if (!at->starts_with(provider)) {
            ++at;
            continue;
        }
        // Only this provider's sign-ins move: of "a:1" and "b:2", a transfer for "a" leaves "b:2"
        // behind. The token is spent even if there was none to move.
        mine.logins.push_back(*at);
        at = from.logins.erase(at);
    }
    return Answer(operation, {});
}

// The configuration portal lists, for a configuration's name and the client's channel, where its documents lie; only
// the advert mediation has one here, for every channel.
HttpPeer::Reply WebServices::Portal(const HttpPeer::Request& request) {
    const std::optional<std::string> type = request.Header("ConfigType");
    const std::optional<std::string> version = request.Header("Version");
    if (!type || !version) {
        Count("portal meta", false);
        return {400, "ConfigType and Version are needed", {}};
    }
    Count("portal meta", true);
    json::array metas;
    // Any other configuration gets an empty list with status 200, not an error. The version asked
    // for is sent back as it came.
    if (*type == "AdMediationConfig") {
        metas.push_back(
            {{"version", *version}, {"url", BaseUrl() + "/portal/docs/AdMediationConfig"}, {"abid", ""}, {"abtag", 0}});
    }
    return {200, json::serialize(metas), {{"Content-Type", "application/json"}}};
}

// One event a request: its keys in the query, "event" among them.
HttpPeer::Reply WebServices::Report(const HttpPeer::Request& request) {
    const size_t query = request.target.find('?');
    bool named = false;
    std::string guid;
    if (query != std::string::npos) {
        for (const std::string& pair : Split(request.target.substr(query + 1), '&')) {
            // "event=" is 6 characters long, so only a longer pair carries a name. The pairs are
            // compared as they stand in the request, without decoding.
            if (pair.starts_with("event=") && pair.size() > 6) named = true;
            if (pair.starts_with("guid=")) guid = pair.substr(5);
        }
    }
    Count("report", named);
    if (!named) {
        fmt::print(stderr, "web service refused an event without a name: {}\n", request.target);
        return {400, "an event needs its name", {}};
    }
    if (!guid.empty()) {
        const std::lock_guard lock{mutex};
        // A repeated id is still answered with 200 and is already in the answered count; "twice"
        // tells how many of those were repeats. Events without an id are left out of this check.
        // `Count` has released the mutex by now, so it can be taken again.
        if (!eventIds.insert(guid).second) ++tallies["report"].twice;
    }
    return {200, "ok", {}};
}

// Signed with the secret of these settings: Base64 of HMAC-SHA256 over the body.
HttpPeer::Reply WebServices::GameAnalytics(bool isInit, const HttpPeer::Request& request) {
    const std::string service = isInit ? "analytics init" : "analytics events";
    // The signature covers the body's bytes as they arrived, so it is checked before any parsing.
    // A missing header compares unequal to any text and is refused the same way.
    if (request.Header("Authorization") != Signature(secret, request.body)) {
        fmt::print(stderr, "web service refused {}: not signed with the settings' secret\n", service);
        Count(service, false);
        return {401, R"({"error":"bad signature"})", {{"Content-Type", "application/json"}}};
    }
    try {
        const json::value parsed = json::parse(request.body);
        // An init carries one object, a batch of events an array; the throw joins the parser's own
        // errors in the handler below.
        if (isInit ? !parsed.is_object() : !parsed.is_array()) throw std::invalid_argument{"wrong kind"};
    } catch (const std::exception&) {
        Count(service, false);
        return {400, R"({"error":"bad body"})", {{"Content-Type", "application/json"}}};
    }
    Count(service, true);
    if (isInit) return Json({{"enabled", true}, {"server_ts", 0}, {"flags", json::array{}}});
    return Json({});
}

// Needs the peer's port, so it can run only on a constructed instance. Throws when shipped content
// is missing or not of the expected form; files written before that stay.
void WebServices::WriteSettings(const std::filesystem::path& folder) const {
    const std::string base = BaseUrl();
    const std::string accounts = base + "/account/";

    // The common configuration: the game-analytics service, and every service role pointed here.
    json::object roles;
    for (const char* region : {"GLOBAL", "CHINA"}) {
        roles[fmt::format("ACCOUNT_SERVER_{}", region)] = accounts;
        roles[fmt::format("PORTAL_SERVER_{}", region)] = base + "/portal/";
    }
    const json::object common{{"ZuvFramework", {{"gameanalyticsurl", base + "/ga"}}}, {"ZUV_SERVER_CONFIG", roles}};
    WriteFile(folder / "Zuv/CommonConfig.txt", json::serialize(common));

    // The analytics settings as the game ships them, with the event report and the game analytics on.
    json::value analytics = json::parse(ReadContent("Zuv/AnalyticsManagerConfig"));
    // `at` throws when a key on this way is missing. Records of other types are written back as
    // they were read.
    for (json::value& record : analytics.at("sdks").at("Android").at("$values").as_array()) {
        json::object& fields = record.as_object();
        const std::string type = TextField(fields, "$type");
        if (type == "Zuv.TembrelGASDKInfo") {
            fields["IsActive"] = true;
            fields["reportURL"] = base + "/report";
        } else if (type == "Zuv.GameGASDKInfo") {
            fields["IsActive"] = true;
            fields["app_id"] = GameKey;
            fields["app_secret"] = secret;
        }
    }
    WriteFile(folder / "Zuv/AnalyticsManagerConfig.txt", json::serialize(analytics));

    // The game's settings as shipped, with the account service.
    std::string game = ReadContent("InGameConfig");
    const size_t root = game.find("<InGameConfig");
    if (root == std::string::npos) throw std::runtime_error{"the game's settings have no InGameConfig element"};
    // The attribute goes right behind the element's name, with a space before it, so the
    // attributes already there follow unchanged: `<InGameConfig a="1">` becomes `<InGameConfig
    // accountServer="..." a="1">`.
    game.insert(root + std::string_view{"<InGameConfig"}.size(), fmt::format(" accountServer=\"{}\"", accounts));
    WriteFile(folder / "InGameConfig.xml", game);
}

void WebOptions::Add(CLI::App& commandLine) {
    // Any one of the three options turns the services on. The port's value could not tell, since 0
    // is a valid choice. The options write into this object during parsing, so it must still be in
    // place then.
    const auto want = [this](const auto&) { wanted = true; };
    commandLine.add_option("--web-port", port, "Also serve the maker's web services on this port (0: any free one)")
        ->each(want);
    commandLine
        .add_option("--web-settings", settings,
                    "Write there the content that points a game at the web services, for its --assets (turns them on)")
        ->each(want);
    commandLine.add_option("--web-report", report, "Where to write, on stopping, what each web service answered")
        ->each(want);
}

// Gives null when no web option was used, which `Finish` accepts. The settings are written before
// the address is printed, so whoever waits for that line finds them complete.
std::unique_ptr<WebServices> WebOptions::Start(const std::string& host) const {
    if (!wanted) return nullptr;
    auto services = std::make_unique<WebServices>(host, port);
    if (!settings.empty()) services->WriteSettings(settings);
    fmt::print("web services on {}\n", services->BaseUrl());
    return services;
}

void WebOptions::Finish(const WebServices* services) const {
    if (services && !report.empty()) services->WriteReport(report);
}
