#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/net/NetAddress.h"

namespace engine {

// A UDP socket of one address family. Every failure throws NetError; a receive that outlasts the
// receive time-out fails with a message saying so.
class UdpSocket {
public:
    explicit UdpSocket(AddressFamily family);
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket();

    // Zero waits without limit.
    void SetReceiveTimeout(std::chrono::milliseconds timeout);
    void Bind(const NetAddress& local);
    // After Connect, Send and Receive talk to that peer only; datagrams from elsewhere are dropped.
    void Connect(const NetAddress& peer);
    NetAddress LocalAddress() const;

    void Send(std::span<const std::uint8_t> datagram);
    void SendTo(std::span<const std::uint8_t> datagram, const NetAddress& peer);
    // Returns the datagram's length; a longer datagram is cut to the buffer.
    std::size_t Receive(std::span<std::uint8_t> buffer);
    std::size_t ReceiveFrom(std::span<std::uint8_t> buffer, NetAddress& from);

    void Close();

private:
    template <class Describe>
    static void Check(long result, Describe describe);

    int fd_ = -1;
    std::chrono::milliseconds timeout_{0};
};

}  // namespace engine
