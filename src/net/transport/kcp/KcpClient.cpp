/*
 * Carries messages to one remote over UDP, with a KcpControl for the reliable ones. A thread of
 * its own receives datagrams and runs the data handlers, while other threads send and drive the
 * timers. After construction controlMutex guards each use of control, and handlersMutex guards the
 * handler list; neither is held while a handler runs.
 */
#include "net/transport/kcp/KcpClient.h"

#include <system_error>

#include "engine/core/Log.h"
#include "net/transport/NetworkClock.h"

namespace {

constexpr int Interval = 10;
constexpr int FastResendAfter = 2;
constexpr int Window = 32;
constexpr int ReceivePollMs = 100;
// The largest datagram that UDP can carry.
constexpr size_t ReceiveCapacity = 65536;

UdpEndPoint RemoteOf(const std::string& address, int port) {
    const auto parsed = UdpEndPoint::Parse(address, std::to_string(port));
    // Thrown while the members are being initialized, so no socket has been opened and no thread
    // started yet.
    if (!parsed) throw std::system_error{std::make_error_code(std::errc::invalid_argument), address};
    return *parsed;
}

}  // namespace

KcpClient::KcpClient(uint32_t conv, const std::string& address, int port)
    : conv(conv),
      remote(RemoteOf(address, port)),
      control(conv, [this](ByteView packet) { socket.SendTo(remote, packet); }) {
    Clock::iclock64();  // The receiving thread reads it too.
    socket.Open({}, true);
    control.SetNoDelay(1, Interval, FastResendAfter, false);
    control.SetWindows(Window, Window);
    // Started last, because the loop uses the socket and the control set up above.
    receiver = std::thread{[this] { ReceiveLoop(); }};
}

KcpClient::~KcpClient() {
    running = false;
    // The loop sees the flag after at most one poll of 100 ms, plus any handler still running. A
    // handler must not destroy the client, since the thread would then join itself.
    receiver.join();
}

bool KcpClient::Send(ByteView data) {
    const std::scoped_lock lock{controlMutex};
    const bool queued = control.Send(data);
    // Updating and flushing here sends the data without waiting for the next timer call.
    control.Update(Clock::iclock32());
    control.Flush();
    return queued;
}

void KcpClient::Update() {
    const std::scoped_lock lock{controlMutex};
    control.Update(Clock::iclock32());
}

uint32_t KcpClient::Check() {
    const std::scoped_lock lock{controlMutex};
    return control.Check(Clock::iclock32());
}

void KcpClient::HandleKcpConn(bool /*isForce*/) {
    const std::scoped_lock lock{controlMutex};
    const uint32_t now = Clock::iclock32();
    control.Update(now);
    nextUpdate = control.Check(now);
}

KcpClient::HandlerId KcpClient::AddOnData(DataHandler handler) {
    const std::scoped_lock lock{handlersMutex};
    // The list is copied and swapped rather than changed in place, since Deliver may be walking
    // the old one. A handler may thus add or remove handlers, but a removed one can still be
    // called by a delivery already under way.
    auto replaced = std::make_shared<Handlers>(*handlers);
    replaced->emplace_back(++lastHandlerId, std::move(handler));
    handlers = std::move(replaced);
    return lastHandlerId;
}

void KcpClient::RemoveOnData(HandlerId id) {
    const std::scoped_lock lock{handlersMutex};
    auto replaced = std::make_shared<Handlers>(*handlers);
    std::erase_if(*replaced, [id](const auto& entry) { return entry.first == id; });
    handlers = std::move(replaced);
}

uint64_t KcpClient::Retransmissions() {
    const std::scoped_lock lock{controlMutex};
    return control.Retransmissions();
}

void KcpClient::ReceiveLoop() {
    while (running) {
        const auto datagram = socket.Receive(ReceivePollMs, ReceiveCapacity);
        if (!datagram) continue;
        // The endpoint talks with its one remote; datagrams from anyone else are not for it.
        if (datagram->from != remote) continue;
        Log::Guarded("A reliable datagram", [&] { Take(datagram->bytes); });
    }
}

// The lowest bit of the first byte picks the path: 1 sends the rest through control, 0 hands it
// straight to the handlers. An empty datagram counts as reliable and reaches control without
// content.
void KcpClient::Take(ByteView datagram) {
    const bool reliable = datagram.empty() || (datagram[0] & 1) != 0;
    const ByteView content = datagram.empty() ? datagram : datagram.subspan(1);
    if (!reliable) return Deliver(content);

    {
        const std::scoped_lock lock{controlMutex};
        const auto result = control.Input(content);
        if (result != KcpControl::InputResult::Taken) {
            Log::Warning("Dropped a reliable datagram of {} bytes ({})", content.size(), static_cast<int>(result));
        }
        control.Update(Clock::iclock32());
    }
    // One datagram can release several messages, for example when it fills a gap. The lock is
    // dropped before each delivery, so a handler can call Send without blocking on its own
    // thread's lock.
    for (Bytes message;;) {
        {
            const std::scoped_lock lock{controlMutex};
            if (!control.Receive(message)) return;
        }
        Deliver(message);
    }
}

void KcpClient::Deliver(ByteView data) {
    std::shared_ptr<const Handlers> current;
    {
        const std::scoped_lock lock{handlersMutex};
        current = handlers;
    }
    for (const auto& [id, handler] : *current) handler(data);
}
