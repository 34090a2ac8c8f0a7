#pragma once

#include <boost/json.hpp>

#include <string>
#include <vector>

#include "sdk/login/AccountService.h"

// A web service that records each request and answers from a queue at once; with the queue empty the request times
// out. The login module takes it in place of the HTTP layer.
class ScriptedTransport : public Zuv::WebTransport {
public:
    struct Request {
        std::string url;
        Zuv::WebHeaders headers;
        boost::json::value body;
    };

    void PostJson(const std::string& url, const Zuv::WebHeaders& headers, const std::string& body, int,
                  Callback<Zuv::WebReply> done) override {
        requests.push_back({url, headers, boost::json::parse(body)});
        if (replies.empty()) return done({Zuv::WebReply::Outcome::timedOut, 0, {}});
        const Zuv::WebReply reply = replies.front();
        replies.erase(replies.begin());
        done(reply);
    }

    void Answer(std::string body, int status = 200) {
        replies.push_back({Zuv::WebReply::Outcome::completed, status, std::move(body)});
    }

    std::vector<Request> requests;
    std::vector<Zuv::WebReply> replies;
};
