#include <random>

#include "sdk/core/BridgeTest.h"

namespace {

using namespace Zuv;
using API::APIMessage;

struct Heard : API::IAPIReceiver {
    Heard(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    std::string name;
    std::vector<std::string>* log;

    void OnVideoAdLoad(bool success, std::optional<std::string> placement) {
        log->push_back(name + (success ? " loaded " : " failed ") + placement.value_or("<none>"));
    }
    void WithId(int64_t id, std::vector<int32_t> statuses) {
        log->push_back(name + " " + std::to_string(id) + " " + std::to_string(statuses.size()));
    }
    std::optional<APIMessage> Answer(std::string key) {
        return *APIMessage::ParseFromJson(R"({"@MET":"AnswerRet","value":")" + key + "\"}");
    }
    static void ListAPIMethods(API::APIMethodTable<Heard>& table) {
        table.Method("OnVideoAdLoad", &Heard::OnVideoAdLoad, {"success", "placement"});
        table.Method("WithId", &Heard::WithId, {"@MID", "result"});
        table.Method("Answer", &Heard::Answer, {"key"});
    }
};

class Dispatching : public BridgeTest {
protected:
    std::vector<std::string> log;
    Heard first{"first", &log}, second{"second", &log};
};

TEST_F(Dispatching, DeliversToEachReceiverOnceInTheOrderTheyRegistered) {
    Dispatcher().registReceiver(first, "com.zuv.admob", {"ad"});
    Dispatcher().registReceiver(first, "com.zuv.admob", {"ad"});
    Dispatcher().registReceiver(second, "com.zuv.admob");
    EXPECT_EQ(CountLines("ZuvAPI Protocol - regist  protocol:com.zuv.admob"), 2);

    Dispatcher().OnReceiveMsg(
        R"({"@PRTO":"com.zuv.admob","@MET":"OnVideoAdLoad","@MID":3,"success":true,"placement":"p1"})");
    Dispatcher().OnReceiveMsg(R"({"@PRTO":"com.zuv.admob","@MET":"OnVideoAdLoad","@MID":4,"success":false})");
    Dispatcher().OnReceiveMsg(R"({"@PRTO":"com.zuv.admob","@MET":"Unknown","@MID":5})");
    Dispatcher().OnReceiveMsg(R"({"@PRTO":"com.zuv.admob","@MET":"WithId","@MID":77,"result":[0,2]})");
    EXPECT_EQ(log, (std::vector<std::string>{"first loaded p1", "second loaded p1", "first failed <none>",
                                             "second failed <none>", "first 77 2", "second 77 2"}));
    EXPECT_EQ(CountLines("Invalid Method define:(OnVideoAdLoad) param: (placement)"), 2);
}

TEST_F(Dispatching, DropsWhatTheNativeSideGetsWrongWithoutThrowing) {
    Dispatcher().registReceiver(first, "com.zuv.admob");
    for (const char* text : {"", "not json", "[1,2]", R"({"@PRTO":"com.zuv.admob","@MET":"OnVideoAdLoad","success":1})",
                             R"({"@PRTO":"com.zuv.admob","@MET":"OnVideoAdLoad","success":null})",
                             R"({"@PRTO":"com.zuv.other","@MET":"OnVideoAdLoad","success":true})"}) {
        EXPECT_NO_THROW(Dispatcher().OnReceiveMsg(text)) << text;
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(CountLines("[APIProtocol] parse message failed"), 1);
    EXPECT_EQ(CountLines("[APIProtocol]Error receiver is null:com.zuv.other"), 1);
}

TEST_F(Dispatching, CallsFallBackFromTheNativeSideToStandInsAndThenToNothing) {
    side->ExpectCall(R"({"@PRTO":"com.zuv.admob","@MET":"Answer","@MID":1,"key":"k"})", "");
    EXPECT_FALSE(Dispatcher().call(APIMessage::Create("com.zuv.admob", "Answer").property("key", "k")));

    Dispatcher().RegistRemoteReceiver(first, "com.zuv.admob", {"ad"});
    side->ExpectCall(R"({"@PRTO":"com.zuv.admob","@MET":"Answer","@MID":2,"key":"k"})", std::nullopt);
    const auto reply = Dispatcher().call(APIMessage::Create("com.zuv.admob", "Answer").property("key", "k"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->getProperty<std::string>("value"), "k");

    side->ExpectSend(R"({"@PRTO":"com.zuv.admob","@MET":"OnVideoAdLoad","@MID":3,"success":true})");
    EXPECT_EQ(Dispatcher().send(APIMessage::Create("com.zuv.admob", "OnVideoAdLoad").property("success", true)), 3);
    EXPECT_EQ(log, std::vector<std::string>{"first loaded <none>"});
}

TEST_F(Dispatching, ProtocolQueriesAddTheStandInsToTheNativeList) {
    side->protocols["ad"] = R"(["com.zuv.admob","com.zuv.vungle"])";
    EXPECT_EQ(Dispatcher().QueryProtocols("ad"), (std::vector<std::string>{"com.zuv.admob", "com.zuv.vungle"}));
    Dispatcher().RegistRemoteReceiver(first, "com.zuv.fake", {"login"});
    EXPECT_EQ(Dispatcher().queryRemoteProtocols("other"), std::vector<std::string>{"com.zuv.fake"});
}

TEST_F(Dispatching, TheResolverKeepsACallbackOnlyWhileAnAnswerCanCome) {
    API::APICallbackResolver<std::function<void(int)>> resolver;
    side->ExpectCall(R"({"@PRTO":"p","@MET":"m","@MID":1})", std::nullopt);
    EXPECT_FALSE(resolver.CallWithCallback(APIMessage::Create("p", "m"), [](int) {}));
    EXPECT_EQ(resolver.PendingCount(), 0u);

    int got = 0;
    side->ExpectSend(R"({"@PRTO":"p","@MET":"m","@MID":2})");
    resolver.SendWithCallback(APIMessage::Create("p", "m"), [&](int value) { got = value; });
    EXPECT_FALSE(resolver.Resolve(1, [](auto&) { FAIL(); }));
    EXPECT_TRUE(resolver.Resolve(2, [](auto& callback) { callback(5); }));
    EXPECT_FALSE(resolver.Resolve(2, [](auto&) { FAIL(); }));
    EXPECT_EQ(got, 5);

    API::APICallabckQueue<std::function<void()>> queue;
    queue.ResisterCallback(nullptr);
    int ran = 0;
    queue.ResisterCallback([&] { ++ran; });
    for (int i = 0; i < 3; ++i) queue.Invoke([](auto& callback) { callback(); });
    EXPECT_EQ(ran, 1);
}

// Damaged copies of real messages: cut, with bytes changed, with values of other types.
std::string Damaged(std::mt19937& random, std::string text) {
    const auto pick = [&](size_t bound) { return std::uniform_int_distribution<size_t>{0, bound - 1}(random); };
    switch (pick(4)) {
        case 0: return text.substr(0, pick(text.size() + 1));
        case 1:
            for (int i = 0; i < 3; ++i) text[pick(text.size())] = static_cast<char>(pick(256));
            return text;
        case 2: {
            static const std::array swaps{"true", "null", "\"x\"", "[]", "{}", "-1e999", "18446744073709551616"};
            const size_t colon = text.find(':', pick(text.size()));
            if (colon == std::string::npos) return text;
            const size_t end = text.find_first_of(",}", colon);
            return text.substr(0, colon + 1) + swaps[pick(swaps.size())] +
                   text.substr(end == std::string::npos ? text.size() : end);
        }
        default: return text + text;
    }
}

TEST_F(Dispatching, ASeededLoopOfDamagedMessagesEndsWithoutACrash) {
    Dispatcher().registReceiver(first, "com.zuv.admob");
    const std::array messages{
        R"({"@PRTO":"com.zuv.admob","@MET":"OnVideoAdLoad","@MID":3,"success":true,"placement":"p1"})",
        R"({"@PRTO":"com.zuv.admob","@MET":"WithId","@MID":77,"result":[0,2,1]})",
        R"({"@PRTO":"com.zuv.native.android","@MET":"OnRequestPermission","@MID":1,"permission":["a"],"result":[0]})"};
    std::mt19937 random{20261228};
    for (int round = 0; round < 3000; ++round) {
        const std::string text = Damaged(random, messages[round % messages.size()]);
        EXPECT_NO_THROW(Dispatcher().OnReceiveMsg(text)) << text;
    }
    EXPECT_FALSE(log.empty());
}

}  // namespace
