#include "sdk/core/bridge/APIMessage.h"

#include "sdk/core/BridgeTest.h"
#include "sdk/core/bridge/ZuvNative.h"

namespace {

using namespace Zuv;
using API::APIMessage;
using BridgeMessage = BridgeTest;

std::string Compact(const APIMessage& message) {
    return JsonHelper::Compact(message.Data);
}

APIMessage Reply(std::string_view json) {
    return *APIMessage::ParseFromJson(json);
}

TEST_F(BridgeMessage, IdsStartAtOneAndTheHeaderLeads) {
    auto message = APIMessage::Create(std::nullopt, "GetSDKId");
    EXPECT_EQ(Compact(message), R"({"@MET":"GetSDKId","@MID":1})");
    message.property("x", 1).setProtocol("com.zuv.admob").genNewMsgId();
    EXPECT_EQ(Compact(message), R"({"@PRTO":"com.zuv.admob","@MET":"GetSDKId","@MID":2,"x":1})");
    EXPECT_EQ(message.MessageId, 2);
    EXPECT_EQ(message.serializeToJson(),
              "{\n  \"@PRTO\": \"com.zuv.admob\",\n  \"@MET\": \"GetSDKId\",\n  \"@MID\": 2,\n  \"x\": 1\n}");
    EXPECT_EQ(APIMessage::Create("p", "m").MessageId, 3);
}

TEST_F(BridgeMessage, SettersWriteByTypeAndLeaveNoValueOut) {
    const Table table{{"n", 5}, {"s", "text"}, {"none", nullptr}, {"list", boost::json::array{1, 2}}};
    auto message = APIMessage::Create("p", "m", &table);
    message.property("missing", std::optional<std::string>{})
        .propertyOf("noList", std::optional<std::vector<std::string>>{})
        .property("five", 5)
        .property("big", int64_t{1} << 40)
        .property("half", 0.5f)
        .property("yes", true)
        .propertyOf("names", std::vector<std::string>{"a"})
        .propertyOf("status", AndroidPermissionStatus::Denied)
        .propertyOf("boxed", 7);
    EXPECT_EQ(Compact(message),
              R"({"@PRTO":"p","@MET":"m","@MID":1,"n":"5","s":"text","none":null,"list":"[1,2]","five":5,)"
              R"("big":1099511627776,"half":0.5,"yes":true,"names":["a"],"status":2,"boxed":"7"})");
}

TEST_F(BridgeMessage, ReadersConvertTheTextFormOrThrow) {
    const auto reply = Reply(R"({"@MID":9,"t":true,"T":"TRUE","one":1,"half":"5.5","list":[1,2],"status":2,)"
                             R"("name":"Denied","nil":null,"big":4294967296,"plus":"+5","signs":"+-5","twice":"++5"})");
    EXPECT_TRUE(reply.getProperty<bool>("t"));
    EXPECT_TRUE(reply.getProperty<bool>("T"));
    EXPECT_THROW(reply.getProperty<bool>("one"), FormatError);
    EXPECT_THROW(reply.getProperty<int32_t>("half"), FormatError);
    EXPECT_THROW(reply.getProperty<int32_t>("big"), FormatError);
    EXPECT_EQ(reply.getProperty<int64_t>("big"), 4294967296);
    // One sign at most.
    EXPECT_EQ(reply.getProperty<int32_t>("plus"), 5);
    EXPECT_THROW(reply.getProperty<int32_t>("signs"), FormatError);
    EXPECT_THROW(reply.getProperty<double>("signs"), FormatError);
    EXPECT_THROW(reply.getProperty<int32_t>("twice"), FormatError);
    EXPECT_EQ(reply.getProperty<std::vector<int32_t>>("list"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(reply.getProperty<int32_t>("absent", 42), 42);
    EXPECT_EQ(reply.getProperty<int32_t>("absent"), 0);
    EXPECT_EQ(reply.getProperty<AndroidPermissionStatus>("status"), AndroidPermissionStatus::Denied);
    EXPECT_THROW(reply.getProperty<AndroidPermissionStatus>("name"), FormatError);
    EXPECT_EQ(reply.getProperty<std::string>("nil"), "");
    EXPECT_FALSE(reply.getProperty<std::optional<std::string>>("nil", "default"));
    EXPECT_THROW(reply.getProperty<double>("nil"), FormatError);
    EXPECT_EQ(reply.MessageId, 9);
}

TEST_F(BridgeMessage, ParsingGivesNothingForEmptyTextAndThrowsForOtherThanAnObject) {
    EXPECT_FALSE(APIMessage::ParseFromJson(""));
    const auto empty = APIMessage::ParseFromJson("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->MessageId, 0);
    EXPECT_FALSE(empty->Protocol);
    EXPECT_FALSE(empty->Method);
    for (const char* text : {"[1]", "{\"@MID\":", "nonsense", "{\"@MID\":\"x\"}"}) {
        EXPECT_THROW(APIMessage::ParseFromJson(text), FormatError) << text;
    }
}

}  // namespace
