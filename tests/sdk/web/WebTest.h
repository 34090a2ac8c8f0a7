#pragma once

#include <optional>
#include <string>

#include "sdk/core/web/ZuvHttpRequest.h"
#include "support/AppTest.h"
#include "support/HttpPeer.h"

// A fresh app with a loopback peer, and the framework's callbacks caught.
class WebTest : public AppTest {
protected:
    struct Outcome {
        std::string result;
        std::optional<Zuv::HttpResponse> response;
    };

    // A callback that keeps what it gets in `outcome`.
    Zuv::HttpCallback Catch(std::optional<Outcome>& outcome) {
        return [&outcome](const std::string& result, const Zuv::HttpResponse* response) {
            outcome = Outcome{result, response ? std::optional{*response} : std::nullopt};
        };
    }

    // Waits for the callback; fails the test when game time runs out first.
    template <class T>
    const T& Await(const std::optional<T>& slot, float seconds = 120) {
        EXPECT_TRUE(WaitUntil([&] { return slot.has_value(); }, seconds)) << "no answer came";
        if (!slot) throw std::runtime_error{"no answer came"};
        return *slot;
    }

    // Every analytics event the HTTP helper raises, from now on.
    std::vector<Zuv::HttpAnalyticsEvent>& CatchAnalytics() {
        Zuv::ZuvHttpRequest::SetAnalytics([this](const Zuv::HttpAnalyticsEvent& event) { events.push_back(event); });
        return events;
    }

    HttpPeer peer;
    std::vector<Zuv::HttpAnalyticsEvent> events;
};
