#include "devtools/debugui/DebugServer.h"

#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/random.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/Log.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

std::vector<size_t> PieceSizes(size_t length, size_t limit) {
    std::vector<size_t> sizes;
    for (size_t sent = 0; sent < length; sent += limit) sizes.push_back(std::min(limit, length - sent));
    if (sizes.empty()) sizes.push_back(0);
    return sizes;
}

namespace {

// The close code that tells a browser another one has the page now, so that it does not try again.
constexpr websocket::close_code TakenOver = static_cast<websocket::close_code>(4001);

std::string RandomToken() {
    unsigned char bytes[16];
    for (size_t got = 0; got < sizeof bytes;) {
        const ssize_t step = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (step < 0 && errno == EINTR) continue;
        if (step < 0) throw std::runtime_error("The debug page cannot make its token");
        got += static_cast<size_t>(step);
    }
    std::string token;
    for (const unsigned char byte : bytes) token += fmt::format("{:02x}", byte);
    return token;
}

// Takes as long whatever the first difference, so that the token cannot be guessed a letter at a time.
bool SameText(std::string_view given, std::string_view wanted) {
    unsigned char difference = given.size() == wanted.size() ? 0 : 1;
    for (size_t at = 0; at < given.size(); ++at) difference |= given[at] ^ wanted[at % wanted.size()];
    return !wanted.empty() && difference == 0;
}

// The value of a query parameter of a request's target, such as "/?token=ab12".
std::string_view QueryValue(std::string_view target, std::string_view name) {
    const size_t question = target.find('?');
    if (question == std::string_view::npos) return {};
    for (std::string_view rest = target.substr(question + 1); !rest.empty();) {
        const size_t end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=') {
            return pair.substr(name.size() + 1);
        }
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return {};
}

// A text that a peer sent, as a log line may show it: short, and without controls.
std::string Shown(std::string_view given) {
    std::string shown;
    for (const char c : given.substr(0, 80)) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    return given.size() > 80 ? shown + "..." : shown;
}

std::string_view PathOf(std::string_view target) {
    return target.substr(0, target.find('?'));
}

// The host a browser on another machine reaches when the page listens on every address: the first IPv4 address that
// is not loopback.
std::string FirstOutsideAddress() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return "127.0.0.1";
    std::string found = "127.0.0.1";
    for (const ifaddrs* item = list; item; item = item->ifa_next) {
        if (!item->ifa_addr || item->ifa_addr->sa_family != AF_INET) continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(item->ifa_addr);
        const asio::ip::address_v4 v4{ntohl(address->sin_addr.s_addr)};
        if (!v4.is_loopback()) {
            found = v4.to_string();
            break;
        }
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace

struct DebugServer::Impl : std::enable_shared_from_this<DebugServer::Impl> {
    // One browser's connection, with what is on its way to it.
    struct Browser {
        explicit Browser(beast::tcp_stream&& stream) : socket(std::move(stream)) {}
        websocket::stream<beast::tcp_stream> socket;
        beast::flat_buffer readBuffer;
        std::deque<std::string> outgoing;
        size_t outgoingOffset = 0, outgoingBytes = 0;
        bool writing = false;
    };

    DebugServerOptions options;
    DebugServer* owner = nullptr;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;
    uint16_t port = 0;
    std::string host;  // As a browser names it, without the port.
    bool everywhere = false, loopback = false;

    // Touched on the server's thread only.
    std::shared_ptr<Browser> browser;

    mutable std::mutex lock;
    bool opened = false;
    std::deque<std::string> pending;  // Waiting for a browser.
    size_t pendingBytes = 0;
    bool warnedOfPending = false;

    // On the server's thread: the refusals counted since the last line that summed them up, by kind, and the kinds
    // that have been told in a line of their own.
    std::map<std::string, size_t> refusedSince;
    std::set<std::string> refusalsTold;
    asio::steady_timer refusalSummary{io};
    bool summaryDue = false;
    // How many accepts in a row have failed; whether a run of failures has been told; the runs since the last summary.
    size_t acceptFailures = 0;
    bool acceptFailuresTold = false;
    size_t acceptRunsSince = 0;
    asio::steady_timer acceptAgain{io};

    std::string Origin() const { return fmt::format("http://{}:{}", host, port); }

    bool HostAllowed(std::string_view given) const {
        if (everywhere) return !given.empty();
        if (given == fmt::format("{}:{}", host, port)) return true;
        if (!loopback) return false;
        for (const char* name : {"127.0.0.1", "localhost", "[::1]"}) {
            if (given == fmt::format("{}:{}", name, port)) return true;
        }
        return false;
    }

    // The page's own origin, under the name the browser reached it by.
    bool OriginAllowed(std::string_view origin, std::string_view given) const {
        return HostAllowed(given) && origin == fmt::format("http://{}", given);
    }

    void Accept() {
        acceptor.async_accept([weak = weak_from_this()](beast::error_code error, tcp::socket socket) {
            const auto self = weak.lock();
            if (!self || error == asio::error::operation_aborted || !self->acceptor.is_open()) return;
            if (error) return self->AcceptLater(error);
            if (self->acceptFailures > 0 && !self->acceptFailuresTold) {
                Log::Warning("Debug page: accepting connections again, after {} failed tries", self->acceptFailures);
                self->acceptFailuresTold = true;
            }
            self->acceptFailures = 0;
            self->Serve(std::move(socket));
            self->Accept();
        });
    }

    // Accepting fails while the process has no file descriptor left, as when a crowd of connections takes them all:
    // the page waits and tries again for as long as it takes. The first run of failures is told, and the later ones,
    // which a crowd that keeps coming back can make as often as it likes, are counted.
    void AcceptLater(const beast::error_code& error) {
        if (acceptFailures++ == 0) {
            if (!acceptFailuresTold) {
                Log::Warning("Debug page: cannot accept a connection ({}); trying again every {} ms", error.message(),
                             options.acceptRetry.count());
            } else {
                ++acceptRunsSince;
                SummaryDue();
            }
        }
        acceptAgain.expires_after(options.acceptRetry);
        acceptAgain.async_wait([weak = weak_from_this()](beast::error_code waited) {
            const auto self = weak.lock();
            if (!waited && self) self->Accept();
        });
    }

    // A refusal of a kind that has been told already is counted, and the count is told within the summary period.
    void Refuse(const std::string& kind, const std::string& told) {
        if (refusalsTold.insert(kind).second) {
            Log::Warning("Debug page: {} (more refusals are counted, not logged one by one)", told);
            return;
        }
        ++refusedSince[kind];
        SummaryDue();
    }

    void SummaryDue() {
        if (summaryDue) return;
        summaryDue = true;
        refusalSummary.expires_after(options.refusalSummaryEvery);
        refusalSummary.async_wait([weak = weak_from_this()](beast::error_code error) {
            const auto self = weak.lock();
            if (!error && self) self->SummariseRefusals();
        });
    }

    void SummariseRefusals() {
        summaryDue = false;
        size_t total = 0;
        std::string kinds;
        for (const auto& [kind, count] : refusedSince) {
            total += count;
            kinds += fmt::format("{}{} {}", kinds.empty() ? "" : ", ", count, kind);
        }
        refusedSince.clear();
        const auto period = std::chrono::ceil<std::chrono::seconds>(options.refusalSummaryEvery).count();
        if (total > 0) Log::Warning("Debug page: refused {} more requests within {} s: {}", total, period, kinds);
        if (acceptRunsSince > 0) {
            Log::Warning("Debug page: could not accept connections {} more times within {} s", acceptRunsSince, period);
            acceptRunsSince = 0;
        }
    }

    void Serve(tcp::socket socket) {
        auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
        auto buffer = std::make_shared<beast::flat_buffer>();
        auto request = std::make_shared<http::request<http::string_body>>();
        stream->expires_after(std::chrono::seconds(10));
        http::async_read(*stream, *buffer, *request,
                         [weak = weak_from_this(), stream, buffer, request](beast::error_code error, size_t) {
                             const auto self = weak.lock();
                             if (!error && self) self->Answer(stream, *request);
                         });
    }

    void Reply(const std::shared_ptr<beast::tcp_stream>& stream, http::status status, std::string type,
               std::string body, unsigned version) {
        auto response = std::make_shared<http::response<http::string_body>>(status, version);
        response->set(http::field::content_type, type);
        response->set(http::field::cache_control, "no-store");
        // No page of another origin may frame it and click in it.
        response->set("X-Frame-Options", "DENY");
        response->set("Content-Security-Policy", "frame-ancestors 'none'");
        response->set("X-Content-Type-Options", "nosniff");
        response->set("Referrer-Policy", "no-referrer");
        response->body() = std::move(body);
        response->keep_alive(false);
        response->prepare_payload();
        http::async_write(*stream, *response, [stream, response](beast::error_code, size_t) {
            beast::error_code ignored;
            stream->socket().shutdown(tcp::socket::shutdown_send, ignored);
        });
    }

    void Answer(const std::shared_ptr<beast::tcp_stream>& stream, http::request<http::string_body>& request) {
        const std::string_view target = request.target();
        const std::string_view path = PathOf(target);
        const bool withToken = SameText(QueryValue(target, "token"), options.token);
        const std::string_view given = request[http::field::host];
        if (!websocket::is_upgrade(request)) {
            if (request.method() != http::verb::get || (path != "/" && path != "/index.html")) {
                Reply(stream, http::status::not_found, "text/plain", "Not found\n", request.version());
            } else if (!HostAllowed(given)) {
                Refuse("for another host", fmt::format("refused a request for the host \"{}\"", Shown(given)));
                Reply(stream, http::status::forbidden, "text/plain", "Forbidden\n", request.version());
            } else if (!withToken) {
                Refuse("without the token", "refused a request without the token");
                Reply(stream, http::status::forbidden, "text/html; charset=utf-8", debugPageRefusedHtml,
                      request.version());
            } else {
                Reply(stream, http::status::ok, "text/html; charset=utf-8", debugPageHtml, request.version());
            }
            return;
        }
        if (path != "/") {
            Refuse("WebSockets to another path", fmt::format("refused a WebSocket to the path \"{}\"", Shown(path)));
            Reply(stream, http::status::not_found, "text/plain", "Not found\n", request.version());
            return;
        }
        if (!OriginAllowed(request[http::field::origin], given)) {
            Refuse("WebSockets from another origin",
                   fmt::format("refused a WebSocket from the origin \"{}\"", Shown(request[http::field::origin])));
            Reply(stream, http::status::forbidden, "text/plain", "Forbidden\n", request.version());
            return;
        }
        if (!withToken) {
            Refuse("WebSockets without the token", "refused a WebSocket without the token");
            Reply(stream, http::status::forbidden, "text/plain", "Forbidden\n", request.version());
            return;
        }
        // The newest browser with the token takes the page over; the one before is told why it lost it.
        if (browser) {
            Log::Info("Debug page: another browser takes the page over");
            const auto old = std::move(browser);
            Closed(old, "taken over");
            old->socket.async_close(websocket::close_reason{TakenOver, "Another browser took the page over"},
                                    [old](beast::error_code) {});
        }
        stream->expires_never();
        auto next = std::make_shared<Browser>(std::move(*stream));
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = std::chrono::seconds(10);
        timeouts.idle_timeout = options.idleTimeout;
        timeouts.keep_alive_pings = true;
        next->socket.set_option(timeouts);
        next->socket.text(true);
        browser = next;
        next->socket.async_accept(request, [weak = weak_from_this(), next](beast::error_code error) {
            const auto self = weak.lock();
            if (!self || self->browser != next) return;
            if (error) {
                self->browser.reset();
                return;
            }
            self->Opened(next);
        });
    }

    void Opened(const std::shared_ptr<Browser>& connection) {
        Log::Info("Socket on open");
        std::deque<std::string> waiting;
        {
            std::lock_guard guard(lock);
            opened = true;
            waiting.swap(pending);
            pendingBytes = 0;
            warnedOfPending = false;
        }
        // The page first, then what waited for a browser.
        if (owner && owner->onOpened) {
            if (auto first = owner->onOpened(); !first.empty()) Queue(std::move(first));
        }
        for (auto& text : waiting) Queue(std::move(text));
        Read(connection);
    }

    void Read(const std::shared_ptr<Browser>& connection) {
        connection->socket.async_read(connection->readBuffer,
                                      [weak = weak_from_this(), connection](beast::error_code error, size_t) {
                                          const auto self = weak.lock();
                                          if (!self || self->browser != connection) return;
                                          if (error) {
                                              self->Closed(connection, error.message());
                                              return;
                                          }
                                          const auto text = beast::buffers_to_string(connection->readBuffer.data());
                                          connection->readBuffer.consume(connection->readBuffer.size());
                                          if (self->owner && self->owner->onReceive) self->owner->onReceive(text);
                                          if (self->browser == connection) self->Read(connection);
                                      });
    }

    void Closed(const std::shared_ptr<Browser>& connection, const std::string& reason) {
        Log::Info("Socket close:{}", reason);
        if (browser == connection) browser.reset();
        {
            std::lock_guard guard(lock);
            opened = browser != nullptr;
        }
        // The texts that were on their way are lost with the connection, which goes once its last handler has run;
        // the next browser starts from the page.
        Log::Info("Socket close server");
        Log::Info("Socket restart");
    }

    // Lets a browser go that reads too slowly: what waits for it would otherwise grow without end.
    void LetGo(const std::shared_ptr<Browser>& connection) {
        Log::Warning("Debug page: the browser fell {} bytes behind and was let go", connection->outgoingBytes);
        Closed(connection, "fell behind");
        beast::error_code ignored;
        beast::get_lowest_layer(connection->socket).socket().close(ignored);
    }

    // With the lock held.
    void WaitLocked(std::string text) {
        pendingBytes += text.size();
        pending.push_back(std::move(text));
        while (pendingBytes > options.maxQueuedBytes && pending.size() > 1) {
            if (!warnedOfPending) Log::Warning("Debug page: no browser came; the oldest messages are dropped");
            warnedOfPending = true;
            pendingBytes -= pending.front().size();
            pending.pop_front();
        }
    }

    // On the server's thread: the text leaves in pieces of at most 1024 bytes.
    void Queue(std::string text) {
        const auto connection = browser;
        if (!connection) {
            std::lock_guard guard(lock);
            return WaitLocked(std::move(text));
        }
        // What already waited decides: a browser that lets texts pile up is let go, but one text larger than the
        // bound still goes to a browser that keeps up.
        const size_t waiting = connection->outgoingBytes;
        connection->outgoingBytes += text.size();
        connection->outgoing.push_back(std::move(text));
        if (waiting > options.maxQueuedBytes) return LetGo(connection);
        if (!connection->writing) WriteNext(connection);
    }

    void WriteNext(const std::shared_ptr<Browser>& connection) {
        if (connection->outgoing.empty() || browser != connection) {
            connection->writing = false;
            return;
        }
        connection->writing = true;
        const auto& text = connection->outgoing.front();
        const size_t size = std::min<size_t>(1024, text.size() - connection->outgoingOffset);
        const bool last = connection->outgoingOffset + size == text.size();
        connection->socket.async_write_some(
            last, asio::buffer(text.data() + connection->outgoingOffset, size),
            [weak = weak_from_this(), connection, size, last](beast::error_code error, size_t) {
                const auto self = weak.lock();
                if (error || !self || connection->outgoing.empty()) return;  // The read side sees the close.
                connection->outgoingOffset += size;
                if (last) {
                    connection->outgoingBytes -= connection->outgoing.front().size();
                    connection->outgoing.pop_front();
                    connection->outgoingOffset = 0;
                }
                self->WriteNext(connection);
            });
    }
};

DebugServer::DebugServer(DebugServerOptions options) : impl(std::make_shared<Impl>()) {
    impl->options = std::move(options);
    if (impl->options.token.empty()) impl->options.token = RandomToken();
    impl->owner = this;
}

DebugServer::~DebugServer() {
    Stop();
    impl->owner = nullptr;
}

void DebugServer::Stop() {
    // The handlers hold the server weakly: once the thread has stopped, it and its sockets go with this object.
    impl->io.stop();
    if (impl->thread.joinable()) impl->thread.join();
}

void DebugServer::Start() {
    if (impl->acceptor.is_open()) return;
    const std::string& given = impl->options.address;
    if (given.empty()) throw std::runtime_error("The debug page needs an address to listen on");
    beast::error_code error;
    tcp::endpoint endpoint;
    auto address = asio::ip::make_address(given, error);
    if (error) {
        // A name, such as localhost: its first address, IPv4 before IPv6.
        tcp::resolver resolver{impl->io};
        const auto found = resolver.resolve(given, std::to_string(impl->options.port), error);
        if (error || found.empty()) throw std::runtime_error("The debug page cannot listen on " + given);
        endpoint = found.begin()->endpoint();
        for (const auto& entry : found) {
            if (entry.endpoint().address().is_v4()) {
                endpoint = entry.endpoint();
                break;
            }
        }
        address = endpoint.address();
        impl->host = given;
    } else {
        endpoint = tcp::endpoint{address, impl->options.port};
        impl->host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
    }
    impl->everywhere = address.is_unspecified();
    impl->loopback = address.is_loopback();
    if (impl->everywhere) impl->host = address.is_v6() ? "[::1]" : FirstOutsideAddress();
    impl->acceptor.open(endpoint.protocol(), error);
    if (!error) impl->acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) impl->acceptor.bind(endpoint, error);
    if (!error) impl->acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        impl->acceptor.close(error);
        throw std::runtime_error(fmt::format("The debug page cannot listen on {}:{}", given, impl->options.port));
    }
    impl->port = impl->acceptor.local_endpoint().port();
    Log::Info("Socket: ws://{}:{}", impl->host, impl->port);
    if (!impl->loopback) {
        Log::Warning(
            "Debug page: listening on {} ({}), beyond this machine's loopback: whoever reaches it from the "
            "network with the address and its token drives the game",
            given, address.to_string());
    }
    impl->Accept();
    impl->thread = std::thread([impl = impl.get()] { impl->io.run(); });
}

uint16_t DebugServer::Port() const {
    return impl->port;
}

std::string DebugServer::Origin() const {
    return impl->Origin();
}

std::string DebugServer::Token() const {
    return impl->options.token;
}

std::string DebugServer::Address() const {
    return fmt::format("{}/?token={}", impl->Origin(), impl->options.token);
}

bool DebugServer::Connected() const {
    std::lock_guard guard(impl->lock);
    return impl->opened;
}

size_t DebugServer::WaitingBytes() const {
    std::lock_guard guard(impl->lock);
    return impl->pendingBytes;
}

void DebugServer::SendMessage(std::string text) {
    if (text.empty()) return;
    {
        std::lock_guard guard(impl->lock);
        if (!impl->opened) return impl->WaitLocked(std::move(text));
    }
    asio::post(impl->io, [weak = std::weak_ptr(impl), text = std::move(text)]() mutable {
        if (const auto self = weak.lock()) self->Queue(std::move(text));
    });
}
