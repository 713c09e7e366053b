#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>

namespace engine {

enum class AddressFamily { IPv4, IPv6 };

// One socket address (IPv4 or IPv6, with port).
class NetAddress {
public:
    // Every datagram address of a host name or numeric address, IPv4 and IPv6, in the resolver's order.
    // Throws NetError when the name does not resolve.
    static std::vector<NetAddress> Resolve(std::string_view host, std::uint16_t port);
    // The loopback address of a family (127.0.0.1 or ::1).
    static NetAddress Loopback(AddressFamily family, std::uint16_t port);
    static NetAddress FromNative(const sockaddr* address, socklen_t length);

    AddressFamily family() const;
    std::uint16_t port() const;
    // "127.0.0.1:123" or "[::1]:123".
    std::string ToString() const;

    const sockaddr* native() const { return reinterpret_cast<const sockaddr*>(&storage_); }
    socklen_t nativeLength() const { return length_; }

private:
    sockaddr_storage storage_{};
    socklen_t length_ = 0;
};

}  // namespace engine
