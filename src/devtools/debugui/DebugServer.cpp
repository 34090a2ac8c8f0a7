#include "devtools/debugui/DebugServer.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

std::vector<size_t> PieceSizes(size_t length, size_t limit) {
    std::vector<size_t> sizes;
    for (size_t sent = 0; sent < length; sent += limit) sizes.push_back(std::min(limit, length - sent));
    if (sizes.empty()) sizes.push_back(0);
    return sizes;
}

struct DebugServer::Impl : std::enable_shared_from_this<DebugServer::Impl> {
    DebugServerOptions options;
    DebugServer* owner = nullptr;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;
    uint16_t port = 0;

    // Touched on the server's thread only.
    std::unique_ptr<beast::websocket::stream<beast::tcp_stream>> browser;
    beast::flat_buffer readBuffer;
    std::deque<std::string> outgoing;
    size_t outgoingOffset = 0;
    bool writing = false;

    mutable std::mutex lock;
    bool opened = false;
    std::vector<std::string> pending;  // Waiting for a browser.

    std::string Origin() const { return fmt::format("http://{}:{}", options.address, port); }

    bool OriginAllowed(std::string_view origin) const {
        if (origin == Origin()) return true;
        const bool loopback = options.address == "127.0.0.1";
        return loopback && origin == fmt::format("http://localhost:{}", port);
    }

    void Accept() {
        acceptor.async_accept([weak = weak_from_this()](beast::error_code error, tcp::socket socket) {
            const auto self = weak.lock();
            if (error || !self) return;
            self->Serve(std::move(socket));
            self->Accept();
        });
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
        response->body() = std::move(body);
        response->keep_alive(false);
        response->prepare_payload();
        http::async_write(*stream, *response, [stream, response](beast::error_code, size_t) {
            beast::error_code ignored;
            stream->socket().shutdown(tcp::socket::shutdown_send, ignored);
        });
    }

    void Answer(const std::shared_ptr<beast::tcp_stream>& stream, http::request<http::string_body>& request) {
        const auto target = std::string(request.target());
        if (!beast::websocket::is_upgrade(request)) {
            if (request.method() == http::verb::get && (target == "/" || target == "/index.html")) {
                Reply(stream, http::status::ok, "text/html; charset=utf-8", debugPageHtml, request.version());
            } else {
                Reply(stream, http::status::not_found, "text/plain", "Not found\n", request.version());
            }
            return;
        }
        if (target != "/" || !OriginAllowed(request[http::field::origin])) {
            Log::Warning("Debug page: refused a WebSocket from the origin \"{}\"",
                         std::string(request[http::field::origin]));
            Reply(stream, http::status::forbidden, "text/plain", "Forbidden\n", request.version());
            return;
        }
        if (browser) {
            Reply(stream, http::status::conflict, "text/plain", "Another browser is connected\n", request.version());
            return;
        }
        stream->expires_never();
        browser = std::make_unique<beast::websocket::stream<beast::tcp_stream>>(std::move(*stream));
        browser->text(true);
        browser->async_accept(request, [weak = weak_from_this()](beast::error_code error) {
            const auto self = weak.lock();
            if (!self) return;
            if (error) {
                self->browser.reset();
                return;
            }
            self->Opened();
        });
    }

    void Opened() {
        Log::Info("Socket on open");
        if (owner && owner->onOpened) owner->onOpened();
        std::vector<std::string> waiting;
        {
            std::lock_guard guard(lock);
            opened = true;
            waiting.swap(pending);
        }
        for (auto& text : waiting) Queue(std::move(text));
        Read();
    }

    void Read() {
        browser->async_read(readBuffer, [weak = weak_from_this()](beast::error_code error, size_t) {
            const auto self = weak.lock();
            if (!self) return;
            if (error) {
                self->Closed(error.message());
                return;
            }
            const auto text = beast::buffers_to_string(self->readBuffer.data());
            self->readBuffer.consume(self->readBuffer.size());
            if (self->owner && self->owner->onReceive) self->owner->onReceive(text);
            if (self->browser) self->Read();
        });
    }

    void Closed(const std::string& reason) {
        Log::Info("Socket close:{}", reason);
        {
            std::lock_guard guard(lock);
            opened = false;
        }
        Log::Info("Socket close server");
        // The texts that were on their way are lost with the connection; the next browser starts from the page.
        outgoing.clear();
        outgoingOffset = 0;
        writing = false;
        browser.reset();
        Log::Info("Socket restart");
    }

    // On the server's thread: the text leaves in pieces of at most 1024 bytes.
    void Queue(std::string text) {
        if (!browser) {
            std::lock_guard guard(lock);
            pending.push_back(std::move(text));
            return;
        }
        outgoing.push_back(std::move(text));
        if (!writing) WriteNext();
    }

    void WriteNext() {
        if (outgoing.empty() || !browser) {
            writing = false;
            return;
        }
        writing = true;
        const auto& text = outgoing.front();
        const size_t size = std::min<size_t>(1024, text.size() - outgoingOffset);
        const bool last = outgoingOffset + size == text.size();
        browser->async_write_some(last, asio::buffer(text.data() + outgoingOffset, size),
                                  [weak = weak_from_this(), size, last](beast::error_code error, size_t) {
                                      const auto self = weak.lock();
                                      if (error || !self) return;  // The read side sees the close.
                                      if (self->outgoing.empty()) return;
                                      self->outgoingOffset += size;
                                      if (last) {
                                          self->outgoing.pop_front();
                                          self->outgoingOffset = 0;
                                      }
                                      self->WriteNext();
                                  });
    }
};

DebugServer::DebugServer(DebugServerOptions options) : impl(std::make_shared<Impl>()) {
    impl->options = std::move(options);
    impl->owner = this;
}

DebugServer::~DebugServer() {
    // The handlers hold the server weakly: once the thread has stopped, it and its sockets go with this object.
    impl->io.stop();
    if (impl->thread.joinable()) impl->thread.join();
    impl->owner = nullptr;
}

void DebugServer::Start() {
    if (impl->acceptor.is_open()) return;
    beast::error_code error;
    const auto address = asio::ip::make_address(impl->options.address, error);
    if (error) throw std::runtime_error("The debug page cannot listen on " + impl->options.address);
    const tcp::endpoint endpoint{address, impl->options.port};
    impl->acceptor.open(endpoint.protocol(), error);
    if (!error) impl->acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) impl->acceptor.bind(endpoint, error);
    if (!error) impl->acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        impl->acceptor.close(error);
        throw std::runtime_error(
            fmt::format("The debug page cannot listen on {}:{}", impl->options.address, impl->options.port));
    }
    impl->port = impl->acceptor.local_endpoint().port();
    Log::Info("Socket: ws://{}:{}", impl->options.address, impl->port);
    impl->Accept();
    impl->thread = std::thread([impl = impl.get()] { impl->io.run(); });
}

uint16_t DebugServer::Port() const {
    return impl->port;
}
std::string DebugServer::Origin() const {
    return impl->Origin();
}

bool DebugServer::Connected() const {
    std::lock_guard guard(impl->lock);
    return impl->opened;
}

void DebugServer::SendMessage(std::string text) {
    if (text.empty()) return;
    {
        std::lock_guard guard(impl->lock);
        if (!impl->opened) {
            impl->pending.push_back(std::move(text));
            return;
        }
    }
    asio::post(impl->io, [weak = std::weak_ptr(impl), text = std::move(text)]() mutable {
        if (const auto self = weak.lock()) self->Queue(std::move(text));
    });
}
