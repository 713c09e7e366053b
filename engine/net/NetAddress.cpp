/*
 * Wraps the system's socket addresses so that IPv4 and IPv6 can be handled alike. Resolve turns a
 * host name into a list through FromNative, and Loopback fills in an address directly. The storage
 * holds the native structure, whose family field decides how the accessors read it, and the length
 * has to match that structure. Ports are kept in network byte order inside and converted at the
 * edges.
 */
#include "engine/net/NetAddress.h"

#include <cstring>
#include <memory>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <fmt/format.h>

#include "engine/net/NetError.h"

namespace engine {

std::vector<NetAddress> NetAddress::Resolve(std::string_view host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type, getaddrinfo would list the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_ADDRCONFIG;
    // getaddrinfo needs a null-terminated string, which a string_view does not promise.
    const std::string name(host);
    const std::string service = std::to_string(port);
    addrinfo* found = nullptr;
    int rc = getaddrinfo(name.c_str(), service.c_str(), &hints, &found);
    if (rc == EAI_NONAME || rc == EAI_ADDRFAMILY) {
        // AI_ADDRCONFIG hides loopback addresses on a machine whose only interface is loopback.
        hints.ai_flags = 0;
        // The failed first call left no list to free, so found can be used again.
        rc = getaddrinfo(name.c_str(), service.c_str(), &hints, &found);
    }
    if (rc != 0) {
        throw NetError("cannot resolve \"" + name + "\": " + gai_strerror(rc));
    }
    // Frees the list on every way out, including a throw from the loop or from the check below.
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(found, &freeaddrinfo);
    std::vector<NetAddress> addresses;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        // Keeps the resolver's order, so a caller trying the addresses in turn follows the
        // system's preference.
        if (entry->ai_family == AF_INET || entry->ai_family == AF_INET6) {
            addresses.push_back(FromNative(entry->ai_addr, entry->ai_addrlen));
        }
    }
    if (addresses.empty()) {
        throw NetError("cannot resolve \"" + name + "\": no IPv4 or IPv6 address");
    }
    return addresses;
}

NetAddress NetAddress::Loopback(AddressFamily family, std::uint16_t port) {
    NetAddress address;
    if (family == AddressFamily::IPv4) {
        auto* in = reinterpret_cast<sockaddr_in*>(&address.storage_);
        in->sin_family = AF_INET;
        // Network order puts the high byte first: port 80 is stored as the bytes 0 and 80 on any
        // machine.
        in->sin_port = htons(port);
        in->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.length_ = sizeof(sockaddr_in);
    } else {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&address.storage_);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        in6->sin6_addr = in6addr_loopback;
        address.length_ = sizeof(sockaddr_in6);
    }
    return address;
}

NetAddress NetAddress::FromNative(const sockaddr* native, socklen_t length) {
    NetAddress address;
    // Checked before the copy, which would otherwise write past the storage.
    if (length > sizeof(address.storage_)) {
        throw NetError("socket address too long");
    }
    std::memcpy(&address.storage_, native, length);
    address.length_ = length;
    return address;
}

AddressFamily NetAddress::family() const {
    // Any family other than AF_INET6 is reported as IPv4, and port() and ToString() make the same
    // choice.
    return storage_.ss_family == AF_INET6 ? AddressFamily::IPv6 : AddressFamily::IPv4;
}

std::uint16_t NetAddress::port() const {
    if (storage_.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&storage_)->sin6_port);
    }
    return ntohs(reinterpret_cast<const sockaddr_in*>(&storage_)->sin_port);
}

std::string NetAddress::ToString() const {
    char text[INET6_ADDRSTRLEN] = {};
    if (storage_.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&storage_)->sin6_addr, text, sizeof(text));
        // The brackets separate the port from the colons of the address. The scope id is left out,
        // so link-local addresses on different interfaces can print the same.
        return fmt::format("[{}]:{}", text, port());
    }
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&storage_)->sin_addr, text, sizeof(text));
    return fmt::format("{}:{}", text, port());
}

}  // namespace engine
