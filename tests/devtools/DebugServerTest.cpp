#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include <fcntl.h>
#include <atomic>
#include <optional>
#include <thread>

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

    std::unique_ptr<Browser> Connect(const std::string& origin, std::optional<std::string> token = {}) {
        return ConnectTo(service.Server(), origin, token.value_or(service.Server().Token()));
    }

    std::unique_ptr<Browser> ConnectTo(DebugServer& server, const std::string& origin, const std::string& token,
                                       const std::string& host = "") {
        auto browser = std::make_unique<Browser>(io);
        browser->next_layer().connect({asio::ip::make_address("127.0.0.1"), server.Port()});
        browser->set_option(beast::websocket::stream_base::decorator(
            [origin](beast::websocket::request_type& request) { request.set(beast::http::field::origin, origin); }));
        browser->handshake(host.empty() ? "127.0.0.1:" + std::to_string(server.Port()) : host, "/?token=" + token);
        return browser;
    }

    // A plain request for the page: its status and its headers.
    beast::http::response<beast::http::string_body> Get(const std::string& target, const std::string& host = "") {
        tcp::socket socket{io};
        socket.connect({asio::ip::make_address("127.0.0.1"), service.Server().Port()});
        beast::http::request<beast::http::empty_body> request{beast::http::verb::get, target, 11};
        request.set(beast::http::field::host,
                    host.empty() ? "127.0.0.1:" + std::to_string(service.Server().Port()) : host);
        beast::http::write(socket, request);
        beast::flat_buffer buffer;
        beast::http::response<beast::http::string_body> response;
        beast::http::read(socket, buffer, response);
        return response;
    }

    template <class Condition>
    static bool Within(std::chrono::milliseconds limit, Condition condition) {
        for (const auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return condition();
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
    // In the sidebar's own order, whatever order the pages registered in; the pages of this build's own last.
    std::vector<std::string> keys;
    for (const auto& command : first.at("data").at("draw_commands").as_array()) {
        if (command.at("cmd") == static_cast<int>(UIDrawCmdType::SidebarItem)) {
            keys.emplace_back(command.at("parameters").at("key").as_string());
        }
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"analytics", "iap", "login", "androidPermssion", "basis", "crashhandler",
                                        "nativeapi", "networkmgr", "runtimecfg", "notice", "appinfo", "controls"}));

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

TEST_F(DebugServerTest, RefusesOtherOriginsAndABrowserWithoutTheTokenAndAnotherTakesThePageOver) {
    EXPECT_EQ(service.Server().Token().size(), 32u);
    const DebugServer other{DebugServerOptions{"127.0.0.1", 0}};
    EXPECT_NE(service.Server().Token(), other.Token());
    EXPECT_EQ(service.Server().Address(), service.Server().Origin() + "/?token=" + service.Server().Token());
    EXPECT_THROW(Connect("http://example.com"), beast::system_error);
    EXPECT_THROW(Connect(service.Server().Origin(), ""), beast::system_error);
    // One letter other than the token's own first.
    std::string wrong = service.Server().Token();
    wrong[0] = wrong[0] == '0' ? '1' : '0';
    EXPECT_THROW(Connect(service.Server().Origin(), wrong), beast::system_error);
    EXPECT_THROW(Connect(service.Server().Origin(), service.Server().Token() + "0"), beast::system_error);
    auto browser = Connect(service.Server().Origin());
    Receive(*browser);

    // A second browser with the token takes the page over, and the first is told so.
    auto next = Connect(service.Server().Origin());
    EXPECT_EQ(Receive(*next).at("type"), 1);
    beast::flat_buffer buffer;
    beast::error_code error;
    browser->read(buffer, error);
    EXPECT_EQ(error, beast::websocket::error::closed);
    EXPECT_EQ(browser->reason().code, 4001);
    EXPECT_TRUE(service.Server().Connected());

    next->close(beast::websocket::close_code::normal);
    next->read(buffer, error);  // Until the close is answered.
    EXPECT_TRUE(Within(std::chrono::seconds(10), [&] { return !service.Server().Connected(); }));
    auto last = Connect(service.Server().Origin());
    EXPECT_EQ(Receive(*last).at("type"), 1);
}

TEST_F(DebugServerTest, ThePageNeedsTheTokenAndRefusesToBeFramed) {
    const auto token = service.Server().Token();
    const struct {
        std::string target;
        unsigned status;
    } cases[] = {
        {"/?token=" + token, 200},
        {"/index.html?token=" + token + "&x=1", 200},
        {"/?x=1&token=" + token, 200},
        {"/", 403},
        {"/?token=", 403},
        {"/?token=" + token.substr(1), 403},
        {"/?tokens=" + token, 403},
        {"/other?token=" + token, 404},
    };
    for (const auto& [target, status] : cases) {
        const auto response = Get(target);
        EXPECT_EQ(response.result_int(), status) << target;
        EXPECT_EQ(response["X-Frame-Options"], "DENY") << target;
        EXPECT_EQ(response["Content-Security-Policy"], "frame-ancestors 'none'") << target;
    }
    EXPECT_NE(Get("/").body().find("token"), std::string::npos);  // It says what is missing.
    EXPECT_EQ(Get("/?token=" + token, "evil.example:" + std::to_string(service.Server().Port())).result_int(), 403u);
}

// The browser's address may be a name or any address of the machine: the page's origin is what the browser reached.
TEST_F(DebugServerTest, ListensOnANameOrEveryAddressAndTakesTheBrowserThatReachedIt) {
    struct Case {
        std::string address, origin, host;
    };
    for (const Case& each :
         {Case{"localhost", "http://localhost", "localhost"}, Case{"0.0.0.0", "http://127.0.0.1", "127.0.0.1"},
          Case{"127.0.0.1", "http://localhost", "localhost"}}) {
        DebugServer server{DebugServerOptions{each.address, 0}};
        server.onOpened = [] { return std::string("hello"); };
        server.Start();
        const std::string port = ":" + std::to_string(server.Port());
        auto browser = ConnectTo(server, each.origin + port, server.Token(), each.host + port);
        beast::flat_buffer buffer;
        browser->read(buffer);
        EXPECT_EQ(beast::buffers_to_string(buffer.data()), "hello") << each.address;
        // On every address the machine may be reached by any of its names, so there the token alone decides.
        if (each.address != "0.0.0.0") {
            EXPECT_THROW(ConnectTo(server, "http://evil.example" + port, server.Token(), "evil.example" + port),
                         beast::system_error)
                << each.address;
        }
        EXPECT_THROW(ConnectTo(server, each.origin + port, "", each.host + port), beast::system_error);
    }
    DebugServer v6{DebugServerOptions{"::1", 0}};
    try {
        v6.Start();
        EXPECT_EQ(v6.Origin(), "http://[::1]:" + std::to_string(v6.Port()));
    } catch (const std::runtime_error&) {
        GTEST_LOG_(INFO) << "no IPv6 loopback here";
    }
}

// What the browser gets first is the page, then what waited for it.
TEST_F(DebugServerTest, TheFirstFrameComesBeforeWhatWaitedForABrowser) {
    service.Server().SendMessage(EncodeMessage(UIMessageType::action, json::object{{"waited", true}}));
    auto browser = Connect(service.Server().Origin());
    EXPECT_EQ(Receive(*browser).at("type"), 1);
    EXPECT_EQ(Receive(*browser).at("type"), 3);
}

TEST_F(DebugServerTest, ASilentBrowserIsLetGoAndOneThatStopsReadingCannotFillTheMemory) {
    DevToolService quick{DebugServerOptions{
        .address = "127.0.0.1", .port = 0, .idleTimeout = std::chrono::milliseconds(300), .maxQueuedBytes = 256 << 10}};
    // Connected and then gone quiet, answering no ping: the slot is free again within the time-out.
    auto silent = ConnectTo(quick.Server(), quick.Server().Origin(), quick.Server().Token());
    EXPECT_TRUE(Within(std::chrono::seconds(10), [&] { return quick.Server().Connected(); }));
    EXPECT_TRUE(Within(std::chrono::seconds(10), [&] { return !quick.Server().Connected(); }));

    // One that never reads while the game sends 64 MiB: it is let go once 256 KiB wait for it, and what waits for
    // the next browser stays within the same bound.
    auto stuck = ConnectTo(quick.Server(), quick.Server().Origin(), quick.Server().Token());
    stuck->next_layer().set_option(asio::socket_base::receive_buffer_size(4096));
    EXPECT_TRUE(Within(std::chrono::seconds(10), [&] { return quick.Server().Connected(); }));
    const std::string big(1 << 20, 'x');
    for (int i = 0; i < 64; ++i) quick.Server().SendMessage(big);
    EXPECT_TRUE(Within(std::chrono::seconds(10), [&] { return !quick.Server().Connected(); }));
    for (int i = 0; i < 64; ++i) quick.Server().SendMessage(big);
    // Only the newest text, larger than the bound alone, waits; one such text is no reason to let a browser go.
    EXPECT_EQ(quick.Server().WaitingBytes(), big.size());
    auto next = ConnectTo(quick.Server(), quick.Server().Origin(), quick.Server().Token());
    EXPECT_EQ(Receive(*next).at("type"), 1);
    beast::flat_buffer buffer;
    next->read(buffer);
    EXPECT_EQ(buffer.size(), big.size());
    EXPECT_TRUE(quick.Server().Connected());
}

// A click of an earlier frame counts while its element is still the same, and runs nothing once it has gone.
TEST_F(DebugServerTest, AClickOfAnEarlierFrameCountsOnlyWhileItsElementIsTheSame) {
    auto browser = Connect(service.Server().Origin());
    Receive(*browser);
    Send(*browser, {{"type", 0}});
    Receive(*browser);
    const auto event = [](const std::string& id, const std::string& evt, json::value data, int64_t frame) {
        return json::value{{"type", 2}, {"data", {{"id", id}, {"evt", evt}, {"data", data}, {"frame", frame}}}};
    };
    const auto idOf = [](const json::object& frame, const std::string& text) {
        for (const auto& command : frame.at("data").at("draw_commands").as_array()) {
            const auto& parameters = command.at("parameters").as_object();
            if (parameters.contains("text") && parameters.at("text") == json::value(text)) {
                return std::string(parameters.at("id").as_string());
            }
        }
        return std::string{};
    };
    const auto frameOf = [](const json::object& frame) { return frame.at("data").at("frameid").as_int64(); };
    const auto sidebar = service.Main().endFrame().frameid;
    Send(*browser, event("main", "click", "controls", sidebar));
    const auto controls = Next(*browser);
    const std::string addOne = idOf(controls, "Add one");
    ASSERT_FALSE(addOne.empty());
    // The page is drawn again by a change elsewhere on it; the button of the frame before still counts.
    Send(*browser, event(addOne, "click", nullptr, frameOf(controls)));
    const auto once = Next(*browser);
    EXPECT_NE(json::serialize(once).find("count: 1"), std::string::npos);
    Send(*browser, event(addOne, "click", nullptr, frameOf(controls)));
    EXPECT_NE(json::serialize(Next(*browser)).find("count: 2"), std::string::npos);
    // Another page is drawn: the old button is gone, and its click runs nothing.
    Send(*browser, event("main", "click", "appinfo", frameOf(once)));
    const auto appInfo = Next(*browser);
    ASSERT_EQ(service.Main().Selected()->pageId, "appinfo");
    Send(*browser, event(addOne, "click", nullptr, frameOf(controls)));
    Next(*browser);
    Send(*browser, event("main", "click", "controls", frameOf(appInfo)));
    EXPECT_NE(json::serialize(Next(*browser)).find("count: 2"), std::string::npos) << "the stale click ran";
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

// The service goes while a browser keeps clicking: the server's thread, which takes the service's locks and calls it,
// has stopped before any of them goes. The sanitizers see a fault here at once; without them it may crash.
TEST(DebugServiceShutdown, TheServiceGoesWhileABrowserKeepsSending) {
    const std::string address = "127.0.6.1";
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        auto service = std::make_unique<DevToolService>(DebugServerOptions{address, 0});
        asio::io_context io;
        Browser browser{io};
        browser.next_layer().connect({asio::ip::make_address(address), service->Server().Port()});
        browser.set_option(beast::websocket::stream_base::decorator(
            [origin = service->Server().Origin()](auto& request) { request.set(beast::http::field::origin, origin); }));
        browser.handshake(address + ":" + std::to_string(service->Server().Port()),
                          "/?token=" + service->Server().Token());
        browser.write(asio::buffer(std::string{R"({"type":0})"}));
        std::atomic<int> sent = 0;
        std::atomic<bool> done = false;
        std::thread sender{[&browser, &sent, &done] {
            const std::string click = R"({"type":2,"data":{"id":"main","evt":"click","data":"appinfo"}})";
            const std::string init = R"({"type":0})";
            for (beast::error_code error; !done && !error; ++sent) {
                browser.write(asio::buffer(sent % 2 ? click : init), error);
            }
        }};
        for (int wait = 0; sent < 200 && wait < 2000; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_GE(sent, 200) << "the browser was sending when the service went";
        service.reset();
        // The server's sockets have gone with it, so the browser's next write fails if this does not stop it first.
        done = true;
        sender.join();
    }
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A plain request on a socket of its own, which waits at most 10 s for the answer: the answer's first line.
std::string StatusLine(uint16_t port, const std::string& target, const std::string& host) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return "no socket";
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval wait{10, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string answer;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
        if (::write(socket, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
            char buffer[512];
            for (ssize_t got;
                 answer.find("\r\n") == std::string::npos && (got = ::read(socket, buffer, sizeof buffer)) > 0;) {
                answer.append(buffer, static_cast<size_t>(got));
            }
        }
    }
    ::close(socket);
    return answer.substr(0, answer.find("\r\n"));
}

// Every refused request is what anybody on the machine can make without end: the first of each kind is a line of the
// log, and the rest are summed up in one line a period.
TEST_F(DebugServerTest, RefusalsAreToldOnceAndThenCounted) {
    DebugServer server{
        DebugServerOptions{.address = "127.0.0.1", .port = 0, .refusalSummaryEvery = std::chrono::milliseconds(200)}};
    server.Start();
    const std::string host = "127.0.0.1:" + std::to_string(server.Port());
    testing::internal::CaptureStderr();
    for (int i = 0; i < 60; ++i) EXPECT_EQ(StatusLine(server.Port(), "/", host), "HTTP/1.1 403 Forbidden");
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(StatusLine(server.Port(), "/?token=" + server.Token(), "evil.example"), "HTTP/1.1 403 Forbidden");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    for (int i = 0; i < 5; ++i) StatusLine(server.Port(), "/", host);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(said, "refused a request without the token"), 1u) << said;
    EXPECT_EQ(Count(said, "refused a request for the host \"evil.example\""), 1u) << said;
    // However the requests fell into the periods, every one is counted, in a line or two a period.
    size_t counted = 0;
    for (size_t at = said.find("refused "); at != std::string::npos; at = said.find("refused ", at + 1)) {
        counted += std::strtoul(said.c_str() + at + 8, nullptr, 10);
    }
    EXPECT_EQ(counted, 83u) << said;
    EXPECT_LE(Count(said, "\n"), 15u) << said;
    EXPECT_EQ(StatusLine(server.Port(), "/?token=" + server.Token(), host), "HTTP/1.1 200 OK");
}

TEST(DebugServerAddress, NoAddressIsRefusedAndOneBeyondLoopbackWarns) {
    DebugServer none{DebugServerOptions{"", 0}};
    EXPECT_THROW(none.Start(), std::runtime_error);
    for (const std::string address : {"127.0.0.1", "localhost", "0.0.0.0"}) {
        DebugServer server{DebugServerOptions{address, 0}};
        testing::internal::CaptureStderr();
        server.Start();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("beyond this machine's loopback") != std::string::npos, address == "0.0.0.0") << said;
    }
}

// For a process of its own, with few descriptors so that using them all up is quick.
void LowerTheDescriptorLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 256);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) std::_Exit(3);
}

// Takes every file descriptor but one, which a connection to the port takes, so that the server finds none left to
// accept it with; after a while frees them all.
void RunOutOfDescriptors(uint16_t port, std::chrono::milliseconds forHowLong) {
    std::vector<int> taken;
    for (int file; (file = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken.push_back(file);
    if (errno != EMFILE || taken.empty()) std::_Exit(4);
    ::close(taken.back());
    taken.pop_back();
    const int waiting = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (waiting < 0 || ::connect(waiting, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::_Exit(5);
    }
    std::this_thread::sleep_for(forHowLong);
    for (const int file : taken) ::close(file);
    ::close(waiting);
}

// Run in a process of its own, which it leaves without a file descriptor for a while: the page accepts again, and
// answers, once they are free.
[[noreturn]] void AnswersAgainOnceDescriptorsAreFree() {
    LowerTheDescriptorLimit();
    DebugServer server{DebugServerOptions{
        .address = "127.0.0.1", .port = 0, .token = "sesame", .acceptRetry = std::chrono::milliseconds(50)}};
    server.Start();
    RunOutOfDescriptors(server.Port(), std::chrono::milliseconds(500));
    const std::string status =
        StatusLine(server.Port(), "/?token=sesame", "127.0.0.1:" + std::to_string(server.Port()));
    std::fprintf(stderr, "answered: %s\n", status.c_str());
    std::_Exit(status == "HTTP/1.1 200 OK" ? 0 : 1);
}

TEST(DebugServerDescriptors, ThePageAnswersAgainOnceFileDescriptorsAreFree) {
#if defined(__SANITIZE_ADDRESS__)
    // Without a free descriptor the sanitizers' runtime cannot look at memory (it does so through a pipe), so its own
    // checks report faults that are not there and end the child. The thread sanitizer's lane runs it.
    GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(AnswersAgainOnceDescriptorsAreFree(), testing::ExitedWithCode(0),
                "cannot accept a connection \\(Too many open files\\); trying again(.|\n)*accepting connections "
                "again(.|\n)*answered: HTTP/1.1 200 OK");
}

// A crowd that comes back again and again can make the server run out of descriptors as often as it likes: the first
// time is told, and the later ones are counted, like refused requests.
[[noreturn]] void TellsTheFirstTimeItRunsOutAndCountsTheRest() {
    LowerTheDescriptorLimit();
    testing::internal::CaptureStderr();
    DebugServer server{DebugServerOptions{.address = "127.0.0.1",
                                          .port = 0,
                                          .token = "sesame",
                                          .refusalSummaryEvery = std::chrono::milliseconds(300),
                                          .acceptRetry = std::chrono::milliseconds(20)}};
    server.Start();
    bool answered = true;
    for (int time = 0; time < 5; ++time) {
        RunOutOfDescriptors(server.Port(), std::chrono::milliseconds(100));
        answered = answered && StatusLine(server.Port(), "/?token=sesame",
                                          "127.0.0.1:" + std::to_string(server.Port())) == "HTTP/1.1 200 OK";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const std::string said = testing::internal::GetCapturedStderr();
    std::fprintf(stderr, "%s", said.c_str());
    size_t counted = 0;
    for (size_t at = said.find("could not accept connections "); at != std::string::npos;
         at = said.find("could not accept connections ", at + 1)) {
        counted += std::strtoul(said.c_str() + at + 29, nullptr, 10);
    }
    const bool once = Count(said, "cannot accept a connection") == 1 && Count(said, "accepting connections again") == 1;
    std::_Exit(answered && once && counted == 4 ? 0 : 1);
}

TEST(DebugServerDescriptors, RunningOutAgainAndAgainIsToldOnceAndThenCounted) {
#if defined(__SANITIZE_ADDRESS__)
    // Run out of descriptors five times over, the address sanitizer's own runtime, which opens files of its own, fails
    // now and then on a busy machine and ends the child before it has said anything. The thread sanitizer's lane runs
    // it.
    GTEST_SKIP() << "the address sanitizer's runtime needs descriptors of its own";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(TellsTheFirstTimeItRunsOutAndCountsTheRest(), testing::ExitedWithCode(0), "could not accept");
}

TEST(DebugServerPieces, ATextLeavesInPiecesOfAtMost1024Bytes) {
    EXPECT_EQ(PieceSizes(2500), (std::vector<size_t>{1024, 1024, 452}));
    EXPECT_EQ(PieceSizes(1024), (std::vector<size_t>{1024}));
    EXPECT_EQ(PieceSizes(0), (std::vector<size_t>{0}));
}

}  // namespace
