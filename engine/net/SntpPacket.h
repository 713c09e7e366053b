#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// An NTP time stamp: seconds since 1900-01-01 00:00:00 UTC (modulo 2^32) and the fraction in 2^-32 s.
struct NtpTimestamp {
    std::uint32_t seconds = 0;
    std::uint32_t fraction = 0;

    bool operator==(const NtpTimestamp&) const = default;
};

// The 48-byte datagrams of the Simple Network Time Protocol (client side).
class SntpPacket {
public:
    static constexpr std::size_t Size = 48;
    using Bytes = std::array<std::uint8_t, Size>;
    using Milliseconds = std::chrono::sys_time<std::chrono::milliseconds>;

    // Leap indicator 0, version 3, client mode; `sent` goes into the transmit field, and a genuine reply
    // echoes it as its originate time.
    static Bytes Request(NtpTimestamp sent);

    // The server's transmit time of a reply to the request that carried `sent`. Throws NetError naming
    // the fault when the datagram is not a usable server reply: not 48 bytes, not server mode, an unknown
    // version, an unsynchronised or kiss-of-death server (leap indicator 3, stratum 0 or above 15), a zero
    // transmit time, or an originate time other than `sent`.
    static Milliseconds ParseReply(std::span<const std::uint8_t> reply, NtpTimestamp sent);

    // Seconds with the top bit clear are read as the era that begins in February 2036, so the clock keeps
    // working until 2104. Whole milliseconds, the fraction truncated.
    static Milliseconds ToTime(NtpTimestamp stamp);
    static NtpTimestamp FromTime(std::chrono::system_clock::time_point time);
};

}  // namespace engine
