#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/bridge/NativeSide.h"

// Plays the native side of the bridge from a script. Each message that the game sends must be the next one
// expected: its wire text is checked to be the indented form, and its content against the expected compact JSON
// byte for byte (key order, types and "@MID" included). A call is answered with its scripted reply at once; messages
// scripted to come later reach the dispatcher at the start of the next frame, as the native side's would.
class ScriptedNativeSide : public Zuv::NativeSide {
public:
    // Answers nothing, ever, and accepts whatever comes.
    static ScriptedNativeSide& Silent();

    ScriptedNativeSide& ExpectSend(std::string compact, std::vector<std::string> later = {});
    ScriptedNativeSide& ExpectCall(std::string compact, std::optional<std::string> reply,
                                   std::vector<std::string> later = {});
    // Fails the test for each expected message that did not come.
    void ExpectAllSent();

    // The answer to QueryProtocols of a category; "[]" otherwise.
    std::map<std::string, std::string> protocols;
    bool hasActivity = true;
    bool hasApplication = false;
    bool silent = false;
    // The activity's answer to checkPermission; a permission not named here is refused (-1).
    std::map<std::string, int> checks;
    // One entry for each permission request, plain or with its reason, in order: the statuses to answer with, or
    // none for a request that is never answered. A request past the end is never answered.
    std::deque<std::optional<std::vector<int>>> permissionAnswers;
    // Answer permission requests from a thread of their own, as a phone does.
    bool answerOnOtherThread = false;

    std::vector<std::string> sent;         // Every wire text, in order.
    std::vector<std::string> permissions;  // "request NAME" and "rationale NAME: MESSAGE", in order.

    void Receive(std::string_view message) override;
    std::optional<std::string> ReceiveCall(std::string_view message) override;
    std::string QueryProtocols(std::string_view category) override;
    bool HasActivity() override { return hasActivity; }
    int CheckPermission(std::string_view permission) override;
    void RequestPermission(const std::vector<std::string>& names, int requestCode) override;
    void RequestPermissionRationale(std::string_view permission, const std::optional<std::string>& title,
                                    std::string_view message, int requestCode) override;
    bool HasApplication() override { return hasApplication; }
    std::optional<std::string> GetGlobalData(std::string_view key) override;
    bool HasSDKObject(std::string_view sdkid) override;

private:
    struct Expected {
        std::string compact;
        bool isCall;
        std::optional<std::string> reply;
        std::vector<std::string> later;
    };

    std::optional<std::string> Take(std::string_view message, bool isCall);
    void Answer(std::vector<std::string> names, int requestCode);

    std::deque<Expected> expected;
};
