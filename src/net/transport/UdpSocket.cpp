/*
 * Wraps an IPv4 datagram socket and the text form of its end points. Addresses and ports stay in
 * host order everywhere except in sockaddr_in, and the two conversion functions do the swapping
 * for the socket calls. Open has to succeed before sending or receiving, and a descriptor of -1
 * marks the closed state.
 */
#include "net/transport/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace {

sockaddr_in ToSocketAddress(const UdpEndPoint& endPoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endPoint.address);
    address.sin_port = htons(endPoint.port);
    return address;
}

UdpEndPoint FromSocketAddress(const sockaddr_in& address) {
    return {.address = ntohl(address.sin_addr.s_addr), .port = ntohs(address.sin_port)};
}

// Reads errno, so call it directly after the failed call, before another one can change it.
std::system_error LastError() {
    return std::system_error{errno, std::generic_category()};
}

}  // namespace

std::optional<UdpEndPoint> UdpEndPoint::Parse(std::string_view text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    return Parse(text.substr(0, colon), text.substr(colon + 1));
}

std::optional<UdpEndPoint> UdpEndPoint::Parse(std::string_view address, std::string_view port) {
    // inet_pton needs a terminated string, which a view does not promise.
    const std::string addressText{address};
    in_addr parsed{};
    if (inet_pton(AF_INET, addressText.c_str(), &parsed) != 1) return std::nullopt;
    unsigned number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // The number must fill the whole text: "80x" stops early and is refused, as are an empty port
    // and 70000.
    if (error != std::errc{} || end != port.data() + port.size() || number == 0 || number > UINT16_MAX) {
        return std::nullopt;
    }
    return UdpEndPoint{.address = ntohl(parsed.s_addr), .port = static_cast<uint16_t>(number)};
}

std::string UdpEndPoint::ToString() const {
    // The highest byte comes first, so 0x7F000001 prints as 127.0.0.1.
    return fmt::format("{}.{}.{}.{}:{}", address >> 24, (address >> 16) & 0xFF, (address >> 8) & 0xFF, address & 0xFF,
                       port);
}

UdpSocket::~UdpSocket() {
    Close();
}

void UdpSocket::Open(UdpEndPoint local, bool shareAddress) {
    // Opening again replaces the old socket instead of leaking its descriptor.
    Close();
    descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) throw LastError();
    const int on = 1;
    // Has to come before bind, which is where the option takes effect.
    if (shareAddress) setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address = ToSocketAddress(local);
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Captured before Close, since closing may overwrite errno.
        const auto error = LastError();
        Close();
        throw error;
    }
}

void UdpSocket::Close() {
    if (descriptor >= 0) close(descriptor);
    // Makes a second Close, such as the destructor's after an explicit one, do nothing.
    descriptor = -1;
}

UdpEndPoint UdpSocket::LocalEndPoint() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // A closed socket ends up here too and answers the unknown end point.
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
    return FromSocketAddress(address);
}

void UdpSocket::SetSendTimeout(int milliseconds) {
    // 1500 ms becomes 1 s and 500000 µs. Zero means no limit to the system.
    const timeval timeout{.tv_sec = milliseconds / 1000, .tv_usec = (milliseconds % 1000) * 1000};
    setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

bool UdpSocket::SendTo(const UdpEndPoint& to, ByteView bytes) {
    const sockaddr_in address = ToSocketAddress(to);
    const ssize_t sent = sendto(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent == std::ssize(bytes)) return true;
    Log::Warning("Cannot send {} bytes to {}: {}", bytes.size(), to.ToString(), std::strerror(errno));
    return false;
}

std::optional<UdpSocket::Datagram> UdpSocket::Receive(int timeoutMs, size_t capacity) {
    pollfd waiting{.fd = descriptor, .events = POLLIN, .revents = 0};
    // A timeout, an interrupted wait and an error all answer nothing, so the caller cannot tell
    // them apart. A negative timeout waits without limit.
    if (poll(&waiting, 1, timeoutMs) <= 0 || (waiting.revents & POLLIN) == 0) return std::nullopt;
    Datagram datagram{.bytes = Bytes(capacity), .from = {}};
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // Poll can report a datagram that the system then discards, for instance over a bad checksum;
    // without MSG_DONTWAIT the read could block past the timeout.
    const ssize_t received = recvfrom(descriptor, datagram.bytes.data(), capacity, MSG_DONTWAIT,
                                      reinterpret_cast<sockaddr*>(&address), &length);
    // A refused earlier send shows up here on Linux; it is no datagram.
    if (received < 0) return std::nullopt;
    // Zero bytes received is a valid empty datagram and is returned as one.
    datagram.bytes.resize(static_cast<size_t>(received));
    datagram.from = FromSocketAddress(address);
    return datagram;
}
