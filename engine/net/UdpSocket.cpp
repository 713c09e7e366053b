#include "engine/net/UdpSocket.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include <netinet/in.h>
#include <sys/time.h>
#include <unistd.h>

#include "engine/net/NetError.h"

namespace engine {

UdpSocket::UdpSocket(AddressFamily family) {
    fd_ = ::socket(family == AddressFamily::IPv6 ? AF_INET6 : AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    Check(fd_, [] { return "open socket"; });
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), timeout_(other.timeout_) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        timeout_ = other.timeout_;
    }
    return *this;
}

UdpSocket::~UdpSocket() { Close(); }

void UdpSocket::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

template <class Describe>
void UdpSocket::Check(long result, Describe describe) {
    if (result < 0) {
        const int error = errno;  // before describe() can overwrite it
        if (error == EAGAIN || error == EWOULDBLOCK) {
            throw NetError(std::string(describe()) + " timed out");
        }
        throw NetError(std::string(describe()) + " failed: " + std::system_category().message(error));
    }
}

void UdpSocket::SetReceiveTimeout(std::chrono::milliseconds timeout) {
    timeval value{};
    value.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    value.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    Check(::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &value, sizeof(value)), [] { return "set receive time-out"; });
    timeout_ = timeout;
}

void UdpSocket::Bind(const NetAddress& local) {
    Check(::bind(fd_, local.native(), local.nativeLength()), [&] { return "bind to " + local.ToString(); });
}

void UdpSocket::Connect(const NetAddress& peer) {
    Check(::connect(fd_, peer.native(), peer.nativeLength()), [&] { return "connect to " + peer.ToString(); });
}

NetAddress UdpSocket::LocalAddress() const {
    sockaddr_storage storage{};
    socklen_t length = sizeof(storage);
    Check(::getsockname(fd_, reinterpret_cast<sockaddr*>(&storage), &length),
          [] { return "read local address"; });
    return NetAddress::FromNative(reinterpret_cast<sockaddr*>(&storage), length);
}

void UdpSocket::Send(std::span<const std::uint8_t> datagram) {
    Check(::send(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL), [] { return "send"; });
}

void UdpSocket::SendTo(std::span<const std::uint8_t> datagram, const NetAddress& peer) {
    Check(::sendto(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL, peer.native(), peer.nativeLength()),
          [&] { return "send to " + peer.ToString(); });
}

std::size_t UdpSocket::Receive(std::span<std::uint8_t> buffer) {
    NetAddress from;
    return ReceiveFrom(buffer, from);
}

std::size_t UdpSocket::ReceiveFrom(std::span<std::uint8_t> buffer, NetAddress& from) {
    sockaddr_storage storage{};
    socklen_t length = sizeof(storage);
    long received;
    do {
        received = ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&storage), &length);
    } while (received < 0 && errno == EINTR);
    Check(received, [this] { return "receive (time-out " + std::to_string(timeout_.count()) + " ms)"; });
    from = NetAddress::FromNative(reinterpret_cast<sockaddr*>(&storage), length);
    return static_cast<std::size_t>(received);
}

}  // namespace engine
