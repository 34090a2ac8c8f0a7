/*
 * Plays the native end of the SDK bridge from a script and reports differences as test failures.
 * Expectations form a queue: Take compares each message with the front one, posts the messages
 * that are to follow and returns the scripted reply. Permission requests are logged and answered
 * from a queue of their own, while protocols and permission checks are looked up in tables. A
 * silent side still records what it is sent, but expects and answers nothing.
 */
#include "support/ScriptedNativeSide.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Threads.h"
#include "sdk/core/JsonHelper.h"
#include "sdk/core/bridge/APIDispatcher.h"
#include "sdk/core/bridge/ZuvNative.h"

using namespace Zuv;

ScriptedNativeSide& ScriptedNativeSide::Silent() {
    auto side = std::make_unique<ScriptedNativeSide>();
    side->silent = true;
    // Taken before the move, which empties the pointer. The bridge owns the object from then on,
    // so the reference lasts as long as the bridge keeps it.
    ScriptedNativeSide& installed = *side;
    NativeBridge::Install(std::move(side));
    return installed;
}

ScriptedNativeSide& ScriptedNativeSide::ExpectSend(std::string compact, std::vector<std::string> later) {
    expected.push_back({std::move(compact), false, std::nullopt, std::move(later)});
    return *this;
}

ScriptedNativeSide& ScriptedNativeSide::ExpectCall(std::string compact, std::optional<std::string> reply,
                                                   std::vector<std::string> later) {
    expected.push_back({std::move(compact), true, std::move(reply), std::move(later)});
    return *this;
}

void ScriptedNativeSide::ExpectAllSent() {
    for (const Expected& missing : expected) ADD_FAILURE() << "The game did not send " << missing.compact;
    // Cleared so that a second check does not report the same messages again.
    expected.clear();
}

std::optional<std::string> ScriptedNativeSide::Take(std::string_view message, bool isCall) {
    sent.emplace_back(message);
    if (silent) return std::nullopt;
    std::string compact;
    try {
        const auto parsed = JsonHelper::Parse(message);
        // Encoding the parsed message again must give the same text, which checks the layout. The
        // script itself is compared in compact form, so it need not repeat the indentation.
        EXPECT_EQ(JsonHelper::Indented(parsed), message) << "a bridge message is sent in the indented form";
        compact = JsonHelper::Compact(parsed);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "The game sent what is not JSON: " << message;
        return std::nullopt;
    }
    if (expected.empty()) {
        ADD_FAILURE() << "The game sent an unexpected " << (isCall ? "call " : "message ") << compact;
        return std::nullopt;
    }
    // The front expectation is used up even when the message differs, which keeps one mistake from
    // spreading: with A and B expected, sending X and B fails for X alone.
    Expected next = std::move(expected.front());
    expected.pop_front();
    EXPECT_EQ(compact, next.compact);
    EXPECT_EQ(isCall, next.isCall) << compact << (isCall ? " came as a call" : " came one-way");
    for (std::string& text : next.later) {
        // Posted in script order instead of being delivered from inside the game's own send.
        Threads::Post([text = std::move(text)] { API::APIDispatcher::instance()->OnReceiveMsg(text); });
    }
    return next.reply;
}

void ScriptedNativeSide::Receive(std::string_view message) {
    Take(message, false);
}

std::optional<std::string> ScriptedNativeSide::ReceiveCall(std::string_view message) {
    return Take(message, true);
}

std::string ScriptedNativeSide::QueryProtocols(std::string_view category) {
    const auto found = protocols.find(std::string{category});
    // An unknown category gives an empty JSON array, which still parses.
    return found == protocols.end() ? "[]" : found->second;
}

int ScriptedNativeSide::CheckPermission(std::string_view permission) {
    const auto found = checks.find(std::string{permission});
    // A permission that is not in the table gets -1, Android's value for denied.
    return found == checks.end() ? -1 : found->second;
}

void ScriptedNativeSide::RequestPermission(const std::vector<std::string>& names, int requestCode) {
    for (const auto& name : names) permissions.push_back("request " + name);
    // The names are logged one by one but share a single answer.
    Answer(names, requestCode);
}

void ScriptedNativeSide::RequestPermissionRationale(std::string_view permission, const std::optional<std::string>&,
                                                    std::string_view message, int requestCode) {
    permissions.push_back("rationale " + std::string{permission} + ": " + std::string{message});
    Answer({std::string{permission}}, requestCode);
}

void ScriptedNativeSide::Answer(std::vector<std::string> names, int requestCode) {
    if (silent || permissionAnswers.empty()) return;
    const auto statuses = permissionAnswers.front();
    permissionAnswers.pop_front();
    // An empty entry uses up its turn without an answer: after an empty entry and a granted one,
    // the first request stays open and the second is granted.
    if (!statuses) return;
    const std::string result =
        JsonHelper::jsonEncode(Table{{"permission", ToJson(names)}, {"result", ToJson(*statuses)}});
    if (answerOnOtherThread) {
        // The join makes the callback finish on the foreign thread before the request returns, so
        // the test need not wait for it.
        std::thread{[requestCode, result] {
            ZuvNativeAndroid::ZuvNativeProxy::onPermissionResult(requestCode, result);
        }}.join();
    } else {
        Threads::Post(
            [requestCode, result] { ZuvNativeAndroid::ZuvNativeProxy::onPermissionResult(requestCode, result); });
    }
}

std::optional<std::string> ScriptedNativeSide::GetGlobalData(std::string_view) {
    return std::nullopt;
}

bool ScriptedNativeSide::HasSDKObject(std::string_view) {
    return false;
}
