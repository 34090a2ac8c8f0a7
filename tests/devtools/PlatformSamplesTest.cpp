#include "devtools/samples/PlatformSamples.h"

#include <gtest/gtest.h>

namespace {

using namespace Zuv::Sample;

TEST(SmsSample, TheTokenAnswerSetsTheStatusLineAndTheCodeGoesOnAsTyped) {
    SMScustomUI ui;
    std::vector<std::string> asked;
    int32_t answer = 0;
    ui.RequestToken = [&](const std::string& zone, const std::string& phone, std::function<void(int32_t)> done) {
        asked.push_back(zone + " " + phone);
        done(answer);
    };
    LoginSampleSMS::m_code = "86";
    LoginSampleSMS::m_phoneNumber = "13800000000";
    const std::vector<std::pair<int32_t, std::string>> cases{{8302, "发送太频繁请稍后再试"},
                                                             {5, "发送太频繁请稍后再试"} /* unknown: kept */,
                                                             {0, "短信发送成功"},
                                                             {8303, "无效的手机号"}};
    for (const auto& [code, status] : cases) {
        answer = code;
        ui.Open();
        EXPECT_EQ(LoginSampleSMS::m_msg, status) << code;
    }
    EXPECT_EQ(asked.size(), cases.size());
    EXPECT_EQ(asked[0], "86 13800000000");

    std::string verified;
    ui.Verify = [&](const std::string& zone, const std::string& phone, const std::string& code) {
        verified = zone + "|" + phone + "|" + code;
    };
    ui.SubmitCode("1", "555", "4321");
    EXPECT_EQ(verified, "1|555|4321");
    SMScustomUI untouched;
    untouched.Open();  // nobody listens: nothing happens
    untouched.SubmitCode("1", "2", "3");
}

}  // namespace
