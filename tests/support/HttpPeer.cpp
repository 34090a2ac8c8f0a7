/*
 * Runs a small HTTP or HTTPS server on its own thread and makes the engine's frames wait for it.
 * An accept coroutine starts one Serve coroutine per connection; Serve reads a request, Decide
 * records it and picks the rule, and the request is then answered, held open or cut off. The test
 * thread and the server thread meet in State, whose mutex guards the rules, the recorded requests
 * and the held sockets. Before a frame goes on, KeepPace compares the framework's open transfers
 * with those that the live peers hold.
 */
#include "support/HttpPeer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/scene/Engine.h"
#include "sdk/core/web/HttpTransfer.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char may have, hence
               // the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A key and a self-signed certificate for 127.0.0.1, made afresh for each peer.
std::pair<std::string, std::string> MakeCertificate() {
    EVP_PKEY* const key = EVP_EC_gen("P-256");
    X509* const cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago until a day ahead, so a client clock that is slightly behind still
    // accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* const name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is passed as both issuer and subject, since it signs itself.
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    for (const auto& [nid, value] :
         {std::pair{NID_basic_constraints, "critical,CA:TRUE"}, std::pair{NID_subject_alt_name, "IP:127.0.0.1"}}) {
        X509_EXTENSION* const extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
    }
    // The signature covers the names, dates, key and extensions, so signing comes after all of
    // them are set.
    X509_sign(cert, key, EVP_sha256());
    const auto pem = [](auto write) {
        BIO* const bio = BIO_new(BIO_s_mem());
        write(bio);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        // BIO_get_mem_data points into memory that the BIO owns, so the text is copied out before
        // BIO_free.
        std::string text{data, static_cast<size_t>(size)};
        BIO_free(bio);
        return text;
    };
    std::string keyPem =
        pem([&](BIO* bio) { PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr); });
    std::string certPem = pem([&](BIO* bio) { PEM_write_bio_X509(bio, cert); });
    X509_free(cert);
    EVP_PKEY_free(key);
    return {keyPem, certPem};
}

std::mutex livePeersMutex;
std::vector<HttpPeer*> livePeers;

// Holds each frame until the framework's transfers are answered or held, for at most this long.
constexpr std::chrono::seconds Patience{20};

// Works on a copy of the list, so that the mutex is not held while it waits. With three open
// transfers of which peers hold two, 3 <= 2 fails and the frame waits; once the third is answered,
// 2 <= 2 lets it go on, provided none is overdue. When Patience runs out, the frame goes on
// regardless.
void KeepPace() {
    std::vector<HttpPeer*> peers;
    {
        const std::lock_guard lock{livePeersMutex};
        peers = livePeers;
    }
    if (peers.empty()) return;
    const auto giveUp = std::chrono::steady_clock::now() + Patience;
    while (std::chrono::steady_clock::now() < giveUp) {
        int held = 0;
        for (const HttpPeer* peer : peers) held += peer->HeldCount();
        if (Zuv::HttpTransfer::OpenCount() <= held && Zuv::HttpTransfer::OverdueCount() == 0) return;
        std::this_thread::sleep_for(std::chrono::microseconds{200});
    }
}

const FrameHook hook{FramePhase::Input, &KeepPace};

}  // namespace

std::optional<std::string> HttpPeer::Request::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) return value;
    }
    return std::nullopt;
}

HttpPeer::Rule& HttpPeer::Rule::Answer(int status, std::string body, Headers headers) {
    // The reply is captured by value and copied out for each request, so one rule can answer any
    // number of them.
    return AnswerWith([reply = Reply{status, std::move(body), std::move(headers)}](const Request&) { return reply; });
}

HttpPeer::Rule& HttpPeer::Rule::AnswerWith(std::function<Reply(const Request&)> makeReply) {
    kind = Kind::Answer;
    reply = std::move(makeReply);
    return *this;
}

HttpPeer::Rule& HttpPeer::Rule::Silent() {
    kind = Kind::Silent;
    return *this;
}

HttpPeer::Rule& HttpPeer::Rule::CloseEarly() {
    kind = Kind::Close;
    return *this;
}

// Everything that the server thread and the test thread share. The acceptor binds and listens on
// construction, so clients can already connect before the thread runs; with port 0 the system
// picks a free one, which Port reads back.
struct HttpPeer::State {
    State(const std::string& address, int port)
        : address(address), acceptor{io, {asio::ip::make_address(address), static_cast<asio::ip::port_type>(port)}} {}

    std::string address;
    asio::io_context io;
    tcp::acceptor acceptor;
    std::optional<asio::ssl::context> tls;
    std::string certificateFile;
    std::thread thread;

    mutable std::mutex mutex;
    std::map<std::pair<std::string, std::string>, Rule> rules;
    std::vector<Request> requests;
    // The sockets of the requests held silent, until their coroutine has seen the client go.
    std::set<int> heldSockets;

    // A held request's client sends nothing more until it gives up and closes the connection. Whether it has is read
    // from the socket itself, at once: the coroutine that waits on it may see the close only later, once the
    // client has started another request that the frame must wait for.
    int Held() const {
        const std::lock_guard lock{mutex};
        int held = 0;
        for (const int socket : heldSockets) {
            char byte = 0;
            // Peeking leaves the stream untouched. An orderly close makes recv return 0 and
            // waiting bytes a positive count, so only "would block" means that the client is still
            // waiting.
            const bool isQuiet =
                recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            if (isQuiet) ++held;
        }
        return held;
    }

    // What to do with a request: the rule's kind, and the reply when it answers.
    std::pair<Rule::Kind, Reply> Decide(const Request& request) {
        const std::lock_guard lock{mutex};
        requests.push_back(request);
        auto found = rules.find({request.method, request.Path()});
        if (found == rules.end()) found = rules.find({"*", request.Path()});
        if (found == rules.end()) return {Rule::Kind::Answer, Reply{404, {}, {}}};
        const Rule& rule = found->second;
        return {rule.kind, rule.kind == Rule::Kind::Answer ? rule.reply(request) : Reply{}};
    }

    template <class Stream>
    asio::awaitable<void> Serve(Stream stream) {
        // Lives as long as the connection, because a read may take in bytes that belong to the
        // next request.
        beast::flat_buffer buffer;
        while (true) {
            http::request<http::string_body> message;
            // as_tuple returns the error as a value instead of throwing, so a client that closes
            // the connection simply ends the coroutine.
            const auto [readError, ignored] =
                co_await http::async_read(stream, buffer, message, asio::as_tuple(asio::use_awaitable));
            if (readError) co_return;
            Request request{std::string{message.method_string()}, std::string{message.target()}, {}, message.body()};
            for (const auto& field : message) {
                request.headers.emplace_back(std::string{field.name_string()}, std::string{field.value()});
            }
            auto [kind, reply] = Decide(request);
            // Returning destroys the stream, which closes the connection without a reply.
            if (kind == Rule::Kind::Close) co_return;
            if (kind == Rule::Kind::Silent) {
                // In Tls mode this reaches through the TLS stream to the TCP socket that Held can
                // peek at.
                const int socket = beast::get_lowest_layer(stream).native_handle();
                {
                    const std::lock_guard lock{mutex};
                    heldSockets.insert(socket);
                }
                // Wait for the client to give up; the socket closes only once it is no longer counted.
                char byte = 0;
                co_await stream.async_read_some(asio::buffer(&byte, 1), asio::as_tuple(asio::use_awaitable));
                // Erasing comes before the close because the system may reuse a closed
                // descriptor's number, and Held would then count another connection as this one.
                const std::lock_guard lock{mutex};
                heldSockets.erase(socket);
                co_return;
            }
            http::response<http::string_body> answer{static_cast<http::status>(reply.status), message.version()};
            // `set` replaces a field of the same name, so when a reply lists a header twice, the
            // last value is sent.
            for (const auto& [name, value] : reply.headers) answer.set(name, value);
            answer.body() = std::move(reply.body);
            answer.keep_alive(message.keep_alive());
            // Derives Content-Length from the body, so it must follow the line that fills it.
            answer.prepare_payload();
            const auto [writeError, written] =
                co_await http::async_write(stream, answer, asio::as_tuple(asio::use_awaitable));
            if (writeError || !message.keep_alive()) co_return;
        }
    }

    asio::awaitable<void> Accept() {
        while (true) {
            auto [error, socket] = co_await acceptor.async_accept(asio::as_tuple(asio::use_awaitable));
            if (error) co_return;
            if (tls) {
                asio::ssl::stream<tcp::socket> stream{std::move(socket), *tls};
                const auto [handshakeError] = co_await stream.async_handshake(asio::ssl::stream_base::server,
                                                                              asio::as_tuple(asio::use_awaitable));
                // A failed handshake, as when the client rejects the certificate, drops that
                // connection alone and the loop goes on accepting.
                if (!handshakeError) asio::co_spawn(io, Serve(std::move(stream)), asio::detached);
            } else {
                asio::co_spawn(io, Serve(std::move(socket)), asio::detached);
            }
        }
    }
};

// The TLS context is complete before the thread starts, since Accept reads it without a lock. The
// peer joins livePeers last, so KeepPace never meets one that is half built.
HttpPeer::HttpPeer(Mode mode, const std::string& address, int port) : state(std::make_shared<State>(address, port)) {
    if (mode == Tls) {
        const auto [key, cert] = MakeCertificate();
        state->tls.emplace(asio::ssl::context::tls_server);
        state->tls->use_certificate_chain(asio::buffer(cert));
        state->tls->use_private_key(asio::buffer(key), asio::ssl::context::pem);
        // The process id and port keep peers that live at the same time, even in parallel test
        // processes, from sharing a file.
        state->certificateFile = (std::filesystem::temp_directory_path() /
                                  ("henhouse-peer-" + std::to_string(getpid()) + "-" + std::to_string(Port()) + ".pem"))
                                     .string();
        std::ofstream{state->certificateFile} << cert;
    }
    asio::co_spawn(state->io, state->Accept(), asio::detached);
    state->thread = std::thread{[state = state] { state->io.run(); }};
    const std::lock_guard lock{livePeersMutex};
    livePeers.push_back(this);
}

// Leaves livePeers first, so that later frames no longer ask this peer. Requests still held need
// not finish: stop makes run return with their coroutines suspended, and join then waits for the
// thread to end.
HttpPeer::~HttpPeer() {
    {
        const std::lock_guard lock{livePeersMutex};
        std::erase(livePeers, this);
    }
    state->io.stop();
    state->thread.join();
    if (!state->certificateFile.empty()) std::filesystem::remove(state->certificateFile);
}

int HttpPeer::Port() const {
    return state->acceptor.local_endpoint().port();
}

std::string HttpPeer::Url(std::string_view path) const {
    return (state->tls ? "https://" : "http://") + state->address + ":" + std::to_string(Port()) + std::string{path};
}

const std::string& HttpPeer::CertificateFile() const {
    return state->certificateFile;
}

HttpPeer::Rule& HttpPeer::When(std::string method, std::string path) {
    const std::lock_guard lock{state->mutex};
    // Assigning {} resets an existing rule in place. A fresh rule has no reply function to call,
    // so give it its Answer, AnswerWith, Silent or CloseEarly before a matching request arrives.
    // Adding other rules leaves the reference valid, as std::map does not move its entries.
    return state->rules[{std::move(method), std::move(path)}] = {};
}

std::vector<HttpPeer::Request> HttpPeer::Requests() const {
    const std::lock_guard lock{state->mutex};
    return state->requests;
}

void HttpPeer::ForgetRequests() {
    const std::lock_guard lock{state->mutex};
    state->requests.clear();
}

std::vector<HttpPeer::Request> HttpPeer::TakeRequests() {
    const std::lock_guard lock{state->mutex};
    // Reads and clears under one lock, so a request arriving meanwhile is kept for the next call;
    // Requests followed by ForgetRequests could drop it unseen.
    return std::exchange(state->requests, {});
}

int HttpPeer::HeldCount() const {
    return state->Held();
}
