#pragma once

#include <tuple>

#include "engine/storage/Prefs.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "support/BackendTest.h"

// Stands in for a callback or a listener, and keeps what it is called with.
template <class... Args>
class Answers : public Object {
public:
    template <class... Params>
    operator Callback<Params...>() {
        return {this, [this](Params... values) { all.emplace_back(values...); }};
    }

    // One value of the only call. Throws unless there was exactly one.
    template <size_t Index = 0>
    auto Only() const {
        if (all.size() != 1) throw std::logic_error{"called " + std::to_string(all.size()) + " times"};
        return std::get<Index>(all.front());
    }
    // The same, and forgets the call.
    template <size_t Index = 0>
    auto Take() {
        auto value = Only<Index>();
        all.clear();
        return value;
    }

    std::vector<std::tuple<Args...>> all;
};

// A fresh offline profile, or after GoOnline player 7 with 500 coins on the scripted peer.
class PlayerDataTest : public BackendTest {
protected:
    using enum DBMsgType;

    void SetUp() override {}

    static Ref<PlayerData::Manager> Player() { return PlayerData::Manager::Instance(); }

    void GoOnline() {
        StartClient();
        // Signed in as the device's guest, as a relink that signs in again needs.
        PlayerData::LastData::Instance()->zuvLogin = {PlayerData::LastData::LoginState::ok, LoginType::Device, "dj1",
                                                      "secret"};
        Serve(GetPlayerDataReq, Utf8("PID=7\nAccount=dj1\nPName=Ann\nCoin=500\n"));
        Player()->Net_GetPlayerData({});
        Settle();
    }

    // Answers the request with the message type that follows it.
    void Serve(DBMsgType request, Bytes answer) {
        peer.When(request).Answer(static_cast<int>(request) + 1, std::move(answer));
    }
    void Serve(DBMsgType request, std::string_view answer) { Serve(request, Utf8(answer)); }
    void Ignore(DBMsgType request) { peer.When(request); }
    // Long enough for a chain of a few requests and their queued answers.
    void Settle() { Step(12); }
};
