#include "sdk/core/Zarn_AndroidPermission.h"

#include "sdk/core/BridgeTest.h"
#include "sdk/core/bridge/ZuvNative.h"

namespace {

using namespace Zuv::ZuvNativeAndroid;

constexpr const char* Phone = AndroidRuntimePermission::READ_PHONE_STATE;
constexpr const char* Read = AndroidRuntimePermission::READ_EXTERNAL_STORAGE;
constexpr const char* Write = AndroidRuntimePermission::WRITE_EXTERNAL_STORAGE;
constexpr const char* Microphone = "android.permission.RECORD_AUDIO";

class RuntimePermissions : public BridgeTest {
protected:
    RuntimePermissions() {
        Zarn_AndroidPermission::RationaleTexts() = [] {
            return std::vector<std::string>{"r99", "r100", "r101", "r102"};
        };
        for (const char* name : {Phone, Read, Write, Microphone}) side->checks[name] = 0;
    }

    // Starts the sequence; the answers it gave so far.
    std::vector<std::string>& Start() {
        init();
        if (!asker) asker = SceneObject::Create("Canvas")->Add<Zarn_AndroidPermission>();
        asker->CheakAndGetPre({Unowned, [this](std::string result) { answers.push_back(result); }});
        return answers;
    }

    Ref<Zarn_AndroidPermission> asker;
    std::vector<std::string> answers;
};

TEST_F(RuntimePermissions, AllGrantedAnswersOkBeforeTheStartReturns) {
    EXPECT_EQ(Start(), std::vector<std::string>{"ok"});
    EXPECT_EQ(CountLines("checkPermission start: "), 4);
    EXPECT_TRUE(side->permissions.empty());
    EXPECT_FALSE(asker->IsRunning());
    Step();
    EXPECT_FALSE(asker->IsRoutineRunning("CheakPerDelay"));
}

TEST_F(RuntimePermissions, EachRefusalIsAskedOnceAndThenWithItsOwnReason) {
    struct Case {
        const char* refused;
        std::deque<std::optional<std::vector<int>>> answers;  // to the plain request, then to the one with a reason
        std::vector<std::string> asked;
        std::string result;
    };
    const std::vector<Case> cases{
        {Phone, {std::vector{0}}, {std::string{"request "} + Phone}, "ok"},
        {Microphone,
         {std::vector{-1}, std::vector{-1}},
         {std::string{"request "} + Microphone, std::string{"rationale "} + Microphone + ": r102"},
         "fail"},
        {Read,
         {std::vector{-1}, std::vector{0}},
         {std::string{"request "} + Read, std::string{"rationale "} + Read + ": r100"},
         "ok"},
        // A result without any status counts as a refusal, so the start never hangs on it.
        {Write,
         {std::vector<int>{}, std::vector<int>{}},
         {std::string{"request "} + Write, std::string{"rationale "} + Write + ": r101"},
         "fail"},
    };
    for (const auto& [refused, scripted, asked, result] : cases) {
        SCOPED_TRACE(refused);
        side->checks[refused] = -1;
        side->permissionAnswers = scripted;
        side->permissions.clear();
        answers.clear();
        Step();  // The last sequence ends its routines a frame after it answered.
        Start();
        EXPECT_TRUE(WaitUntil([&] { return !answers.empty(); }, 1));
        EXPECT_EQ(answers, std::vector<std::string>{result});
        EXPECT_EQ(side->permissions, asked);
        side->checks[refused] = 0;
    }
    EXPECT_EQ(CountLines(std::string{"checkPermission 1: "} + Phone + " - Granted"), 1);
}

TEST_F(RuntimePermissions, AStartWhileADialogIsOpenIsIgnored) {
    side->checks[Phone] = -1;  // and the request is never answered
    Start();
    Step(10);
    EXPECT_TRUE(asker->IsRunning());
    std::vector<std::string> second;
    asker->CheakAndGetPre({Unowned, [&](std::string result) { second.push_back(result); }});
    Step(10);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(side->permissions.size(), 1u);
}

// The permissions panel may ask again as soon as it is told of the refusal, before the sequence that refused has
// ended: the new sequence runs to its own answer rather than being stopped with the old one.
TEST_F(RuntimePermissions, AStartFromTheAnswerRunsToItsOwnAnswer) {
    side->checks[Phone] = -1;
    side->permissionAnswers = {std::vector{-1}, std::vector{-1}, std::vector{0}};
    init();
    asker = SceneObject::Create("Canvas")->Add<Zarn_AndroidPermission>();
    std::vector<std::string> again;
    asker->CheakAndGetPre({Unowned, [this, &again](std::string result) {
                               answers.push_back(result);
                               asker->CheakAndGetPre({Unowned, [&again](std::string next) { again.push_back(next); }});
                           }});
    EXPECT_TRUE(WaitUntil([&] { return !again.empty(); }, 1));
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
    EXPECT_EQ(again, std::vector<std::string>{"ok"});
    EXPECT_FALSE(asker->IsRunning());
    Step();
    EXPECT_FALSE(asker->IsRoutineRunning("CheakPerDelay"));
}

TEST_F(RuntimePermissions, WithoutAnActivityTheAnswerIsNotSupportedAtOnce) {
    side->hasActivity = false;
    EXPECT_EQ(Start(), std::vector<std::string>{"notsupport"});
}

}  // namespace
