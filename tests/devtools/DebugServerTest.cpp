#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include "devtools/debugui/DevToolService.h"
#include "support/JsonMutations.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace json = boost::json;
using tcp = asio::ip::tcp;

namespace {

using Browser = beast::websocket::stream<tcp::socket>;

struct DebugServerTest : testing::Test {
    DevToolService service{DebugServerOptions{"127.0.0.1", 0}};
    asio::io_context io;

    std::unique_ptr<Browser> Connect(const std::string& origin) {
        auto browser = std::make_unique<Browser>(io);
        browser->next_layer().connect({asio::ip::make_address("127.0.0.1"), service.Server().Port()});
        browser->set_option(beast::websocket::stream_base::decorator(
            [origin](beast::websocket::request_type& request) { request.set(beast::http::field::origin, origin); }));
        browser->handshake("127.0.0.1", "/");
        return browser;
    }

    static json::object Receive(Browser& browser) {
        beast::flat_buffer buffer;
        browser.read(buffer);
        return json::parse(beast::buffers_to_string(buffer.data())).as_object();
    }

    static void Send(Browser& browser, const json::value& message) {
        browser.write(asio::buffer(json::serialize(message)));
    }

    // Runs the service's loop until the browser has a message, which it answers.
    json::object Next(Browser& browser) {
        browser.next_layer().non_blocking(true);
        for (int i = 0; i < 2000; ++i) {
            service.FrameLoop();
            beast::error_code error;
            if (browser.next_layer().available(error) > 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        browser.next_layer().non_blocking(false);
        return Receive(browser);
    }
};

TEST_F(DebugServerTest, TheFirstFrameShowsTheSidebarAndAClickOpensAPage) {
    auto browser = Connect(service.Server().Origin());
    auto first = Receive(*browser);
    EXPECT_EQ(first.at("type"), 1);
    const auto sidebar = json::serialize(first.at("data"));
    EXPECT_NE(sidebar.find("\"key\":\"basis\""), std::string::npos);
    EXPECT_NE(sidebar.find("\"key\":\"controls\""), std::string::npos);

    Send(*browser, {{"type", 0}});
    // The frame drawn before the browser was ready comes once more, now that it is.
    EXPECT_EQ(json::serialize(Receive(*browser).at("data")), sidebar);
    Send(*browser, {{"type", 0}});                                        // A second init sends nothing more.
    Send(*browser, {{"type", 5}, {"data", {{"id", 1}, {"code", "x"}}}});  // Not ours to run: ignored.
    Send(*browser, {{"type", 2}, {"data", {{"id", "main"}, {"evt", "click"}, {"data", "appinfo"}}}});
    const auto page = Next(*browser);
    EXPECT_EQ(page.at("type"), 1);
    EXPECT_NE(json::serialize(page).find("Version "), std::string::npos);
    EXPECT_EQ(service.Main().Selected()->pageId, "appinfo");

    // Idle: nothing more is sent.
    for (int i = 0; i < 50; ++i) service.FrameLoop();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    beast::error_code error;
    EXPECT_EQ(browser->next_layer().available(error), 0u);

    Send(*browser, {{"type", 2}, {"data", {{"id", "main"}, {"evt", "click"}, {"data", "no such page"}}}});
    Next(*browser);
    EXPECT_EQ(service.Main().Selected(), nullptr);
}

TEST_F(DebugServerTest, RefusesOtherOriginsAndASecondBrowser) {
    EXPECT_THROW(Connect("http://example.com"), beast::system_error);
    auto browser = Connect(service.Server().Origin());
    Receive(*browser);
    EXPECT_THROW(Connect(service.Server().Origin()), beast::system_error);

    browser->close(beast::websocket::close_code::normal);
    beast::flat_buffer buffer;
    beast::error_code error;
    browser->read(buffer, error);  // Until the close is answered.
    for (int i = 0; i < 200 && service.Server().Connected(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto next = Connect(service.Server().Origin());
    EXPECT_EQ(Receive(*next).at("type"), 1);
}

// The page's messages with their values of other kinds, members missing, cut short or noise: the service takes
// them all and still opens a page at the next click.
TEST_F(DebugServerTest, SurvivesMutatedMessagesFromThePage) {
    auto browser = Connect(service.Server().Origin());
    Receive(*browser);
    Send(*browser, {{"type", 0}});
    Receive(*browser);
    const std::string sound[] = {
        R"({"type":0})",
        R"({"type":2,"data":{"id":"main","evt":"click","data":"appinfo"}})",
        R"({"type":2,"data":{"id":"main","evt":"click","data":"controls"}})",
        R"({"type":2,"data":{"id":"basis","evt":"change","data":{"value":"1","index":[0,1]}}})",
        R"({"type":5,"data":{"id":1,"code":"x"}})",
    };
    SeededRandom random{7};
    // What has come whole or in part is read, blocking until the rest of it is there.
    for (int round = 0; round < 400; ++round) {
        std::string text = MutateJson(sound[random.Next(static_cast<int32_t>(std::size(sound)))], random);
        // A text frame must be UTF-8, or the socket layer closes the connection before the service sees it.
        for (char& byte : text) byte = static_cast<unsigned char>(byte) < 0x80 ? byte : '?';
        beast::error_code error;
        browser->write(asio::buffer(text), error);
        ASSERT_FALSE(error) << text << ": " << error.message();
        service.FrameLoop();
        for (beast::flat_buffer buffer; browser->next_layer().available(error) > 0; buffer.clear()) {
            browser->read(buffer, error);
            ASSERT_FALSE(error) << text << ": " << error.message();
        }
    }
    // The answers to the last of them may still be on their way; the click's page comes after them.
    Send(*browser, {{"type", 2}, {"data", {{"id", "main"}, {"evt", "click"}, {"data", "appinfo"}}}});
    std::string last;
    for (int i = 0; i < 2000 && last.find("Version ") == std::string::npos; ++i) {
        service.FrameLoop();
        beast::error_code error;
        for (beast::flat_buffer buffer; browser->next_layer().available(error) > 0; buffer.clear()) {
            browser->read(buffer, error);
            ASSERT_FALSE(error) << error.message();
            last = beast::buffers_to_string(buffer.data());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(last.find("Version "), std::string::npos) << "the page of the click came";
    ASSERT_TRUE(service.Main().Selected());
    EXPECT_EQ(service.Main().Selected()->pageId, "appinfo");
}

TEST(DebugServerPieces, ATextLeavesInPiecesOfAtMost1024Bytes) {
    EXPECT_EQ(PieceSizes(2500), (std::vector<size_t>{1024, 1024, 452}));
    EXPECT_EQ(PieceSizes(1024), (std::vector<size_t>{1024}));
    EXPECT_EQ(PieceSizes(0), (std::vector<size_t>{0}));
}

}  // namespace
