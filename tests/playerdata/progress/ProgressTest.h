#pragma once

#include "engine/core/Strings.h"
#include "engine/storage/DataFolder.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "support/BackendTest.h"

// An app that has no player data until the test starts it, offline or against the scripted peer.
class ProgressTest : public BackendTest {
protected:
    void SetUp() override {}

    // The manager resets every holder but that of the login rewards.
    void StartOffline() {
        PlayerData::Manager::Instance();
        Settle();
    }

    void StartOnline() {
        StartClient();
        StartOffline();
    }

    // Online, with player 7 signed in so that a relink signs the player in again.
    void SignInOnline() {
        using enum DBMsgType;
        StartOnline();
        peer.When(GetPlayerDataReq).Answer(GetPlayerDataRes, Utf8("PID=7\nAccount=dj1\nPName=Ann\n"));
        peer.When(SignUpReq).Answer(SignUpRes, Utf8("ok"));
        PlayerData::LastData::Instance()->zuvLogin = {PlayerData::LastData::LoginState::ok, LoginType::Device, "dj1",
                                                      "secret"};
        PlayerData::Manager::Instance()->Net_GetPlayerData({});
        Settle();
    }

    void RestartOffline() {
        Restart();
        StartOffline();
    }

    // Long enough for a few requests in a row, and their queued answers.
    void Settle() { Step(15); }

    // What the callbacks have noted in `heard` since the last call.
    std::vector<std::string> Heard() {
        Settle();
        return std::exchange(heard, {});
    }

    static std::string File(std::string_view name) { return DataFolder::Read(name).value_or("missing"); }

    // Whether a file with this content lies in the data folder under another name.
    static bool WasSetAside(std::string_view name, std::string_view content) {
        return std::ranges::any_of(std::filesystem::directory_iterator{DataFolder::Path()}, [&](const auto& entry) {
            const std::string other = entry.path().filename();
            return other != name && other.starts_with(name) && DataFolder::Read(other) == content;
        });
    }

    std::vector<std::string> heard;
};
