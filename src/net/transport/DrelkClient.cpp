/*
 * Keeps one TCP connection at a time and serves it on a thread of its own. The owner's calls post
 * work to that thread, which settles the cipher with the server, writes the queued pieces in order
 * and raises the handlers. Received bytes pass through the negotiation before the owner sees them.
 * Closing a connection silences its events first, so Disconnect raises its own.
 */
#include "net/transport/DrelkClient.h"

// Asio's fences serve a pool of threads on one context. Here each context has one thread, and ThreadSanitizer cannot
// follow a fence.
#define BOOST_ASIO_DISABLE_FENCED_BLOCK
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/host_name.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <deque>
#include <future>
#include <thread>

#include "engine/core/Log.h"
#include "net/transport/Negotiation.h"
#include "net/transport/NetworkClock.h"

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

namespace DrelkClientLib {
namespace {

constexpr int LowestPort = 1024;
// The engine's clock may be virtual, so a wait on it is polled.
constexpr std::chrono::milliseconds StallCheckInterval{20};

ResultFlag FlagOf(bool succeeded) {
    return succeeded ? ResultFlag::Succeed : ResultFlag::Failed;
}

}  // namespace

// One socket and the thread that serves it. Everything private happens on that thread.
class DrelkClient::Connection {
public:
    struct Piece {
        Bytes data;
        // Goes out as it is, and may do so before the negotiation has ended.
        bool skipCipher = false;
        // Taken when the piece is built, so time spent waiting for the connection's thread counts
        // towards the stall limit.
        int64_t handedOverAt = Clock::Milliseconds();
        std::shared_ptr<std::promise<void>> finished;  // Set when somebody waits for it.
    };

    Connection(DrelkClient& client, tcp::endpoint endPoint)
        : client(client), server(endPoint), readBuffer(client.receiveBufferSize) {
        error_code error;
        socket.open(endPoint.protocol(), error);
        if (!error) socket.set_option(tcp::no_delay{true}, error);
        // Write calls write_some until it reports would_block; a blocking socket would hold up the
        // thread there instead.
        if (!error) socket.non_blocking(true, error);
        if (error) throw std::system_error{error};
        // Failures up to here throw to the caller of Connect; a failed connect arrives later
        // through OnConnected, which cannot run before Start.
        socket.async_connect(endPoint, [this](error_code result) { OnConnected(!result); });
    }

    void Start() {
        // run returns once Close has released keepRunning and no work is left.
        thread = std::thread{[this] { io.run(); }};
    }

    // Writes what the socket takes at once, then closes it. Waits for the thread unless a handler is calling.
    void Close() {
        // Set before the post, so handlers that run from now on raise nothing and reading ends.
        isClosed = true;
        // Queued behind the pieces already sent, so each of them still gets its try at the socket
        // before Break fails the rest.
        asio::post(io, [this] {
            Break();
            keepRunning.reset();
        });
        // A thread cannot join itself, so a call from a handler returns while the thread still
        // runs. After one join the thread is no longer joinable, and a repeated Close passes by.
        if (!IsOwnThread() && thread.joinable()) thread.join();
    }

    void Send(Piece piece) {
        // Counted on handing over; Finish takes the bytes back if the piece fails.
        client.bytesSent += std::ssize(piece.data);
        // Posted even when a handler calls, so Enqueue does not run in the middle of Write's loop.
        asio::post(io, [this, piece = std::move(piece)]() mutable { Enqueue(std::move(piece)); });
    }

    bool IsOwnThread() { return io.get_executor().running_in_this_thread(); }
    bool IsClosed() const { return isClosed; }

private:
    void OnConnected(bool succeeded) {
        if (isClosed) return;
        // Set before the event, because ConnectionFor refuses data while it is false and a handler
        // may want to send at once.
        client.isConnected = succeeded;
        Raise(client.ClientConnected, {.Flag = FlagOf(succeeded)});
        client.isConnecting = false;
        if (succeeded) Read();
    }

    void Read() {
        socket.async_read_some(asio::buffer(readBuffer), [this](error_code error, size_t count) {
            if (isClosed) return;
            if (error == asio::error::eof) return Lose("the server has ended it");
            if (error) return Lose(error.message());
            Deliver(ByteView{readBuffer}.first(count));
            client.bytesReceived += static_cast<int64_t>(count);
            // If Deliver has lost the connection, this read fails on the closed socket and Lose
            // ignores the second report.
            Read();
        });
    }

    void Deliver(ByteView bytes) {
        Negotiation::Outcome outcome = negotiation.Receive(bytes);
        // The reply is queued before the failure is looked at, so one that comes with a failure
        // still gets a try at the socket.
        if (!outcome.reply.empty()) {
            client.bytesSent += std::ssize(outcome.reply);
            Enqueue({.data = std::move(outcome.reply), .skipCipher = true});
        }
        if (outcome.failure) return Lose("cannot agree with the server: " + *outcome.failure);
        // The flags are set before the data is raised, so the handler of the first data already
        // sees the outcome.
        if (negotiation.HasEnded()) {
            client.rc4Enabled = negotiation.IsEnciphered();
            client.handshakePass = true;
        }
        if (!outcome.received.empty()) Raise(client.ClientProcessReceive, {.ReceBuffer{std::move(outcome.received)}});
    }

    void Enqueue(Piece piece) {
        // Enciphering a backlog that can never leave would only hold up Close.
        if (!socket.is_open() || (isClosed && !unsent.empty())) return Finish(std::move(piece), false);
        if (!piece.skipCipher && !negotiation.HasEnded()) {
            // Only the size: the bytes may hold a credential.
            Log::Warning("Dropped {} bytes sent ahead of the server's first frame", piece.data.size());
            return Finish(std::move(piece), false);
        }
        // Enciphered in the order of the queue, because the cipher's state moves on with every
        // piece and the server must decipher in the same order.
        if (!piece.skipCipher) negotiation.Encipher(piece.data);
        unsent.push_back(std::move(piece));
        // With more than one piece, a wait for the socket is already under way, and its Write
        // takes this piece too.
        if (unsent.size() == 1) Write();
    }

    void Write() {
        while (!unsent.empty()) {
            error_code error;
            // The socket may take part of a piece: if 600 of 1000 bytes went, the next call offers
            // the last 400.
            writtenOfFirst += socket.write_some(asio::buffer(unsent.front().data) + writtenOfFirst, error);
            if (error == asio::error::would_block) return WaitForRoom();
            if (error) return Lose(error.message());
            if (writtenOfFirst == unsent.front().data.size()) FinishFirst(true);
        }
        stallTimer.cancel();
    }

    void WaitForRoom() {
        // The error is left to Write: a broken socket fails there again, and after Break the queue
        // is empty and Write has nothing to do.
        socket.async_wait(tcp::socket::wait_write, [this](error_code) { Write(); });
        WatchStall();
    }

    // Leaving out one piece would corrupt all that follows it, so a piece that waits too long ends the connection.
    void WatchStall() {
        // Setting a new expiry cancels the earlier wait, so one chain of checks runs at a time.
        stallTimer.expires_after(StallCheckInterval);
        stallTimer.async_wait([this](error_code cancelled) {
            // Cancelling cannot recall a handler that is already queued, hence the second test.
            if (cancelled || unsent.empty()) return;
            // The limit applies to the second piece, which waits for the slot that the first one
            // holds. A lone piece may take as long as it needs.
            if (unsent.size() == 1 || Clock::Milliseconds() - unsent[1].handedOverAt < SendSlotTimeoutMs) {
                return WatchStall();
            }
            Lose(fmt::format("the server has taken no data for {} ms", SendSlotTimeoutMs));
        });
    }

    // The connection is over without the owner's asking: the far side ended it, it failed, or this side gave it up.
    // The owner hears of it once; a pending read that the closing cancels adds nothing.
    void Lose(std::string_view reason) {
        if (std::exchange(isLost, true)) return;
        Log::Warning("The connection to {}:{} is lost: {}", server.address().to_string(), server.port(), reason);
        // Unsent pieces are reported as failed before the owner hears of the disconnection.
        Break();
        client.isConnected = false;
        client.isLost = true;
        Raise(client.ClientDisconnected, {.Flag = ResultFlag::Failed});
    }

    void Break() {
        error_code ignored;
        // Closed before the pieces are failed, so a piece enqueued later finds no open socket and
        // fails too. Closing twice does nothing more.
        socket.close(ignored);
        FailUnsent();
    }

    void FailUnsent() {
        stallTimer.cancel();
        while (!unsent.empty()) FinishFirst(false);
    }

    void FinishFirst(bool succeeded) {
        // Taken out of the queue before the handler is raised, and the count restarts for the next
        // piece.
        Piece piece = std::move(unsent.front());
        unsent.pop_front();
        writtenOfFirst = 0;
        Finish(std::move(piece), succeeded);
    }

    void Finish(Piece piece, bool succeeded) {
        if (!succeeded) client.bytesSent -= std::ssize(piece.data);
        Raise(client.ClientSent, {.Flag = FlagOf(succeeded), .Data = std::move(piece.data)});
        // Set for a failed piece as well, or SendData would wait on. It comes after the event, so
        // the handler has returned before SendData does.
        if (piece.finished) piece.finished->set_value();
    }

    void Raise(const Handler& handler, const DrelkSocketEventArgs& args) {
        if (!isClosed) client.Raise(handler, args);
    }

    DrelkClient& client;
    const tcp::endpoint server;
    std::atomic<bool> isClosed = false;
    bool isLost = false;

    asio::io_context io;
    // Keeps run going while nothing is pending, such as after a loss, so that Close can still post
    // its work.
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{io.get_executor()};
    tcp::socket socket{io};
    asio::steady_timer stallTimer{io};
    std::thread thread;

    Negotiation negotiation;
    Bytes readBuffer;
    std::deque<Piece> unsent;  // The first holds the send slot.
    size_t writtenOfFirst = 0;
};

DrelkClient::DrelkClient() {
    Clock::iclock64();  // Handlers read it from their thread.
}

DrelkClient::DrelkClient(const std::string& ip, int port) : DrelkClient() {
    SetAddress(ip, port);
}

DrelkClient::~DrelkClient() {
    if (!connection) return;
    if (isConnected || isConnecting) Log::Info("Closing the connection to {}:{} with its client", serverIp, serverPort);
    // Unless a handler is calling, this waits for the thread, which uses this client until it
    // ends.
    connection->Close();
}

void DrelkClient::Connect() {
    if (serverIp.empty()) throw std::system_error{std::make_error_code(std::errc::destination_address_required)};
    if (const auto old = CurrentConnection()) {
        if (isConnected || isConnecting)
            Log::Info("Connecting to {}:{} closes the earlier connection", serverIp, serverPort);
        old->Close();
    }
    // Reset after the old connection is closed: called from outside its handlers, Close has joined
    // the thread, which can no longer change these flags.
    isConnecting = isConnected = handshakePass = isLost = false;
    // Stands until the negotiation ends and Deliver stores what was agreed.
    rc4Enabled = true;

    const tcp::endpoint endPoint{asio::ip::make_address(serverIp), static_cast<uint16_t>(serverPort)};
    const std::scoped_lock lock{connectionMutex};
    connection = std::make_shared<Connection>(*this, endPoint);
    // Set after the constructor, which may throw, and before Start, since OnConnected clears it on
    // the other thread.
    isConnecting = true;
    connection->Start();
}

void DrelkClient::Connect(const std::string& ip, int port) {
    // A refused address changes nothing, and an earlier connection stays open.
    if (SetAddress(ip, port)) Connect();
}

void DrelkClient::Disconnect(std::string_view debugStr) {
    Log::Info("Disconnect:{}", debugStr);
    // A connection closed by an earlier call is no socket to close.
    const auto current = CurrentConnection();
    const bool hadSocket = current && !current->IsClosed();
    if (hadSocket) current->Close();
    isConnecting = isConnected = false;
    // Raised even without a socket: of two calls in a row, the first reports Succeed and the
    // second Failed.
    Raise(ClientDisconnected, {.Flag = FlagOf(hadSocket)});
}

void DrelkClient::SendAsync(Bytes data) {
    if (const auto current = ConnectionFor(data)) current->Send({.data = std::move(data)});
}

void DrelkClient::SendData(Bytes data) {
    const auto current = ConnectionFor(data);
    if (!current) return;
    const auto finished = std::make_shared<std::promise<void>>();
    const auto written = finished->get_future();
    current->Send({.data = std::move(data), .skipCipher = true, .finished = finished});
    // On the connection's own thread the wait would block the very thread that has to write the
    // piece.
    if (!current->IsOwnThread()) written.wait();
}

// Empty, with the send reported as failed, while there is no connection to take the data.
std::shared_ptr<DrelkClient::Connection> DrelkClient::ConnectionFor(const Bytes& data) {
    if (isConnected) return CurrentConnection();
    Raise(ClientSent, {.Flag = ResultFlag::Failed, .Data = data});
    return nullptr;
}

std::string DrelkClient::HostName() {
    return asio::ip::host_name();
}

void DrelkClient::ResetDataAmount() {
    bytesSent = bytesReceived = 0;
}

bool DrelkClient::SetAddress(const std::string& ip, int port) {
    error_code notLiteral;
    asio::ip::make_address(ip, notLiteral);
    // Only address literals pass; a host name must go through ResolveHost first. Ports 1024 and
    // 65535 are accepted, 1023 and 65536 are not. A refusal keeps the earlier address.
    if (notLiteral || port < LowestPort || port > UINT16_MAX) return false;
    serverIp = ip;
    serverPort = port;
    return true;
}

std::shared_ptr<DrelkClient::Connection> DrelkClient::CurrentConnection() {
    const std::scoped_lock lock{connectionMutex};
    // The caller's copy keeps the connection alive even if Connect replaces it meanwhile.
    return connection;
}

void DrelkClient::Raise(const Handler& handler, const DrelkSocketEventArgs& args) {
    if (handler) Log::Guarded("A socket handler", [&] { handler(*this, args); });
}

std::optional<std::string> ResolveHost(const std::string& name) {
    asio::io_context io;
    error_code error;
    // Blocks the calling thread until the lookup ends; of several addresses the first is taken.
    const auto found = tcp::resolver{io}.resolve(name, "", error);
    if (error || found.empty()) return std::nullopt;
    return found.begin()->endpoint().address().to_string();
}

}  // namespace DrelkClientLib
