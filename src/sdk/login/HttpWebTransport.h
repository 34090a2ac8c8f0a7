#pragma once

#include <memory>
#include <string>

#include "sdk/login/AccountService.h"

namespace Zuv {

// The account client's road over the framework's HTTP layer.
class HttpWebTransport : public WebTransport {
public:
    void PostJson(const std::string& url, const WebHeaders& headers, const std::string& body, int timeoutSeconds,
                  Callback<WebReply> done) override;
};

// The client of the account service at that address, carrying the framework's request identity.
std::shared_ptr<AccountClient> MakeAccountClient(const std::string& baseUrl);

}  // namespace Zuv
