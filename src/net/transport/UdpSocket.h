#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Bytes.h"

// An IPv4 address and port, in host order. The empty one (all zero) stands for "not known".
struct UdpEndPoint {
    uint32_t address = 0;
    uint16_t port = 0;

    static constexpr uint32_t Loopback = 0x7F000001;

    // "a.b.c.d:port", split at the last colon. Nothing for any other text, a port of 0 or one above 65535.
    static std::optional<UdpEndPoint> Parse(std::string_view text);
    static std::optional<UdpEndPoint> Parse(std::string_view address, std::string_view port);
    std::string ToString() const;
    bool IsKnown() const { return address != 0 && port != 0; }

    friend bool operator==(const UdpEndPoint&, const UdpEndPoint&) = default;
    friend auto operator<=>(const UdpEndPoint&, const UdpEndPoint&) = default;
};

// One datagram socket. Any thread may send while one other thread receives; Close only once neither does.
class UdpSocket {
public:
    struct Datagram {
        Bytes bytes;
        UdpEndPoint from;
    };

    UdpSocket() = default;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket();

    // Binds to the address and port, 0 for any; shares the address with other sockets. Throws std::system_error.
    void Open(UdpEndPoint local = {}, bool shareAddress = false);
    void Close();
    bool IsOpen() const { return descriptor >= 0; }
    // The bound end point; an address of 0 means every interface.
    UdpEndPoint LocalEndPoint() const;
    // Gives up a send that the system has not taken after this long.
    void SetSendTimeout(int milliseconds);

    // False, with a warning logged, when the datagram could not be sent.
    bool SendTo(const UdpEndPoint& to, ByteView bytes);
    // Waits up to `timeoutMs` for one datagram of at most `capacity` bytes; a longer one is cut to that size.
    std::optional<Datagram> Receive(int timeoutMs, size_t capacity);

private:
    int descriptor = -1;
};
