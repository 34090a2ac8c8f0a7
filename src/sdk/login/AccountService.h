#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"

namespace Zuv {

// One exchange with a web service, as the HTTP layer reports it.
struct WebReply {
    enum class Outcome { completed, timedOut, failed };
    Outcome outcome = Outcome::failed;
    int status = 0;  // Of a completed exchange, which an error status is too.
    std::string body;
};

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

// What the account client needs of the HTTP layer: one JSON request, answered once on the main thread.
class WebTransport {
public:
    virtual ~WebTransport() = default;
    virtual void PostJson(const std::string& url, const WebHeaders& headers, const std::string& body,
                          int timeoutSeconds, Callback<WebReply> done) = 0;
};

// The answer of the account service. `code` is a RetCode; `fields` holds the other string members of the answer.
struct AccountAnswer {
    int32_t code = 0;
    std::string message;
    std::map<std::string, std::string> fields;
    bool isNew = false;
};

// The client of the account service: JSON over HTTPS, each request a POST to the base address followed by the
// operation's path, carrying the request identity in its headers and, once signed in, the session in
// "X-Zuv-Session". docs/account-service.md gives the form.
class AccountClient {
public:
    static constexpr int TimeoutSeconds = 30;

    AccountClient(std::shared_ptr<WebTransport> transport, std::string baseUrl, std::function<WebHeaders()> identity);

    // The session sent with every later request; empty for none.
    void SetSession(std::string value) { session = std::move(value); }

    using Done = Callback<AccountAnswer>;
    void SignIn(const std::string& provider, const std::map<std::string, std::string>& tokens, Done done);
    void SignInWithTransfer(const std::string& transferToken, Done done);
    void GetAccount(Done done);
    void Bind(const std::string& provider, const std::map<std::string, std::string>& tokens, bool isTransfer,
              Done done);
    void UnBind(const std::string& provider, Done done);
    void Switch(const std::string& provider, const std::map<std::string, std::string>& tokens, Done done);
    void Transfer(const std::string& provider, const std::string& transferToken, Done done);
    void LinkCreate(Done done);
    void LinkApply(const std::string& linkCode, Done done);
    void Logout(Done done);

    // What an answer means; a body that is no answer of the service is ER_SERVER, silence ER_TIMEOUT.
    static AccountAnswer Read(const WebReply& reply);

private:
    void Ask(std::string_view path, const std::string& body, Done done);

    std::shared_ptr<WebTransport> transport;
    std::string baseUrl;
    std::function<WebHeaders()> identity;
    std::string session;  // A secret: never logged.
};

}  // namespace Zuv
