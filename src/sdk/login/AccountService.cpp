/*
 * Posts JSON requests to the account service and turns each reply into an AccountAnswer. The
 * public calls differ only in path and body; Ask adds the headers and sends, and Read decodes the
 * reply for the caller's callback. Network trouble, unreadable replies and refusals by the service
 * all arrive in that one form, told apart by the code.
 */
#include "sdk/login/AccountService.h"

#include <boost/json.hpp>

#include "engine/core/Log.h"
#include "sdk/login/RetCode.h"

namespace Zuv {
namespace {

namespace json = boost::json;

constexpr const char* SessionHeader = "X-Zuv-Session";

json::object Tokens(const std::map<std::string, std::string>& tokens) {
    json::object object;
    for (const auto& [key, value] : tokens) object[key] = value;
    return object;
}

// An empty object gives "{}", so calls without arguments still post valid JSON.
std::string Body(json::object object) {
    return json::serialize(object);
}

AccountAnswer Failure(RetCode code) {
    return {static_cast<int32_t>(code), RetCodeMessage(static_cast<int32_t>(code)), {}, false};
}

}  // namespace

AccountClient::AccountClient(std::shared_ptr<WebTransport> transport, std::string baseUrl,
                             std::function<WebHeaders()> identity)
    : transport(std::move(transport)), baseUrl(std::move(baseUrl)), identity(std::move(identity)) {
    // The parameter of the same name has been moved from, so the member must be named through
    // this. "base" becomes "base/", while "base/" and an empty text stay as they are.
    if (!this->baseUrl.empty() && this->baseUrl.back() != '/') this->baseUrl += '/';
}

void AccountClient::Ask(std::string_view path, const std::string& body, Done done) {
    // Asked anew for each request, so a changed identity takes effect at once. Without an identity
    // function only the session can add a header.
    WebHeaders headers = identity ? identity() : WebHeaders{};
    if (!session.empty()) headers.emplace_back(SessionHeader, session);
    // Only the path is logged, as the body and headers can carry tokens and the session.
    Log::Info("[Login] {}", path);
    transport->PostJson(baseUrl + std::string{path}, headers, body, TimeoutSeconds,
                        {done.GetOwner(), [done](const WebReply& reply) { done(Read(reply)); }});
}

// The HTTP status decides nothing: an error status with {"code": 5} in its body is still the
// service's own answer, with code 5.
AccountAnswer AccountClient::Read(const WebReply& reply) {
    if (reply.outcome == WebReply::Outcome::timedOut) return Failure(RetCode::ER_TIMEOUT);
    if (reply.outcome == WebReply::Outcome::failed) return Failure(RetCode::ER_NETWORK);
    boost::system::error_code error;
    const json::value value = json::parse(reply.body, error);
    const json::object* object = error ? nullptr : value.if_object();
    const json::value* code = object ? object->if_contains("code") : nullptr;
    // A parse error, a body that is no object and a missing code all end up as null here. A code
    // sent as "0" or 0.0 is refused too.
    if (!code || !code->is_int64()) {
        Log::Warning("[Login] the account service answered {} without a result", reply.status);
        return Failure(RetCode::ER_SERVER);
    }
    AccountAnswer answer{static_cast<int32_t>(code->as_int64()), {}, {}, false};
    for (const auto& [key, member] : *object) {
        // Only text members are kept; numbers, booleans and nested objects do not reach fields.
        if (member.is_string()) answer.fields[std::string{key}] = std::string{member.as_string()};
    }
    // The service's own message wins. Without one, a nonzero code gets its standard text and code
    // 0 leaves the message empty.
    if (const auto message = answer.fields.find("message"); message != answer.fields.end()) {
        answer.message = message->second;
    } else if (answer.code != 0) {
        answer.message = RetCodeMessage(answer.code);
    }
    // Only a JSON true counts; 1 or "true" leaves isNew false.
    if (const json::value* isNew = object->if_contains("isNew")) answer.isNew = isNew->is_bool() && isNew->as_bool();
    return answer;
}

void AccountClient::SignIn(const std::string& provider, const std::map<std::string, std::string>& tokens, Done done) {
    Ask("signin", Body({{"provider", provider}, {"tokens", Tokens(tokens)}}), std::move(done));
}

// Shares its path with SignIn; the service can tell the two only by the members of the body.
void AccountClient::SignInWithTransfer(const std::string& transferToken, Done done) {
    Ask("signin", Body({{"transtoken", transferToken}}), std::move(done));
}

void AccountClient::GetAccount(Done done) {
    Ask("account", Body({}), std::move(done));
}

void AccountClient::Bind(const std::string& provider, const std::map<std::string, std::string>& tokens, bool isTransfer,
                         Done done) {
    Ask("bind", Body({{"provider", provider}, {"tokens", Tokens(tokens)}, {"transfer", isTransfer}}), std::move(done));
}

void AccountClient::UnBind(const std::string& provider, Done done) {
    Ask("unbind", Body({{"provider", provider}}), std::move(done));
}

void AccountClient::Switch(const std::string& provider, const std::map<std::string, std::string>& tokens, Done done) {
    Ask("switch", Body({{"provider", provider}, {"tokens", Tokens(tokens)}}), std::move(done));
}

void AccountClient::Transfer(const std::string& provider, const std::string& transferToken, Done done) {
    Ask("transfer", Body({{"provider", provider}, {"transtoken", transferToken}}), std::move(done));
}

// As with GetAccount and Logout, the body is empty, so only the headers added by Ask can say whose
// account is meant.
void AccountClient::LinkCreate(Done done) {
    Ask("link/create", Body({}), std::move(done));
}

void AccountClient::LinkApply(const std::string& linkCode, Done done) {
    Ask("link/apply", Body({{"linkcode", linkCode}}), std::move(done));
}

void AccountClient::Logout(Done done) {
    Ask("logout", Body({}), std::move(done));
}

}  // namespace Zuv
