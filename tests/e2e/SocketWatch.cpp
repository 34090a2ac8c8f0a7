/*
 * Defines connect, sendto and getaddrinfo in the test's own program, so that calls to them land
 * here before they reach libc. Each one notes a target that is not on this machine, then passes
 * its arguments on unchanged to the next definition of the same name. The notes gather in one list
 * under a mutex, since calls may come from several threads. They are made before the real call, so
 * a failed attempt counts too.
 */
#include "e2e/SocketWatch.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <mutex>

namespace {

std::mutex guard;
std::vector<std::string> outside;

void Note(std::string what) {
    const std::lock_guard lock{guard};
    outside.push_back(std::move(what));
}

// Empty for an address on this machine.
std::string Outside(const sockaddr* address) {
    if (!address) return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        const auto* ip4 = reinterpret_cast<const sockaddr_in*>(address);
        if ((ntohl(ip4->sin_addr.s_addr) >> 24) == 127) return {};
        inet_ntop(AF_INET, &ip4->sin_addr, text, sizeof text);
        return text;
    }
    if (address->sa_family == AF_INET6) {
        const auto* ip6 = reinterpret_cast<const sockaddr_in6*>(address);
        if (IN6_IS_ADDR_LOOPBACK(&ip6->sin6_addr)) return {};
        if (IN6_IS_ADDR_V4MAPPED(&ip6->sin6_addr) && ip6->sin6_addr.s6_addr[12] == 127) return {};
        inet_ntop(AF_INET6, &ip6->sin6_addr, text, sizeof text);
        return text;
    }
    return {};  // Local sockets and the kernel's own.
}

template <class Function>
Function Real(const char* name) {
    // RTLD_NEXT skips this definition; a plain lookup could find the wrapper again and recurse
    // without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

std::vector<std::string> OutsideAddresses() {
    const std::lock_guard lock{guard};
    return outside;
}

extern "C" {

int connect(int socket, const sockaddr* address, socklen_t length) {
    if (auto where = Outside(address); !where.empty()) Note("connect " + where);
    static const auto real = Real<int (*)(int, const sockaddr*, socklen_t)>("connect");
    return real(socket, address, length);
}

ssize_t sendto(int socket, const void* buffer, size_t length, int flags, const sockaddr* address,
               socklen_t addressLength) {
    // On a connected socket the address may be null, which notes nothing here: connect has already
    // seen the target.
    if (auto where = Outside(address); !where.empty()) Note("sendto " + where);
    static const auto real = Real<ssize_t (*)(int, const void*, size_t, int, const sockaddr*, socklen_t)>("sendto");
    return real(socket, buffer, length, flags, address, addressLength);
}

int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) {
    if (node && std::strcmp(node, "localhost") != 0 && std::strncmp(node, "127.", 4) != 0 &&
        std::strcmp(node, "::1") != 0)
        Note(std::string{"resolve "} + node);
    static const auto real = Real<int (*)(const char*, const char*, const addrinfo*, addrinfo**)>("getaddrinfo");
    return real(node, service, hints, result);
}

}  // extern "C"
