#include "engine/net/SntpPacket.h"

#include <string>

#include "engine/net/NetError.h"

namespace engine {
namespace {

constexpr std::int64_t UnixEpochInNtpSeconds = 2208988800;  // 1900-01-01 to 1970-01-01
constexpr std::size_t OriginateOffset = 24;
constexpr std::size_t TransmitOffset = 40;

std::uint32_t ReadBigEndian(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
           (std::uint32_t{bytes[offset + 2]} << 8) | std::uint32_t{bytes[offset + 3]};
}

void WriteBigEndian(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
}

NtpTimestamp ReadTimestamp(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return {ReadBigEndian(bytes, offset), ReadBigEndian(bytes, offset + 4)};
}

}  // namespace

SntpPacket::Bytes SntpPacket::Request(NtpTimestamp sent) {
    Bytes request{};
    request[0] = 0x1B;
    WriteBigEndian(request, TransmitOffset, sent.seconds);
    WriteBigEndian(request, TransmitOffset + 4, sent.fraction);
    return request;
}

SntpPacket::Milliseconds SntpPacket::ParseReply(std::span<const std::uint8_t> reply, NtpTimestamp sent) {
    if (reply.size() != Size) {
        throw NetError("reply of " + std::to_string(reply.size()) + " bytes, expected 48");
    }
    const int leap = reply[0] >> 6;
    const int version = (reply[0] >> 3) & 7;
    const int mode = reply[0] & 7;
    const int stratum = reply[1];
    if (mode != 4) {
        throw NetError("reply in mode " + std::to_string(mode) + ", not from a server");
    }
    if (version < 1 || version > 4) {
        throw NetError("reply of unknown version " + std::to_string(version));
    }
    if (leap == 3 || stratum == 0 || stratum > 15) {
        throw NetError("server not synchronised (leap indicator " + std::to_string(leap) + ", stratum " +
                       std::to_string(stratum) + ")");
    }
    const NtpTimestamp transmit = ReadTimestamp(reply, TransmitOffset);
    if (transmit == NtpTimestamp{}) {
        throw NetError("reply without transmit time");
    }
    if (ReadTimestamp(reply, OriginateOffset) != sent) {
        throw NetError("reply does not answer our request");
    }
    return ToTime(transmit);
}

SntpPacket::Milliseconds SntpPacket::ToTime(NtpTimestamp stamp) {
    std::uint64_t seconds = stamp.seconds;
    if ((seconds & 0x80000000u) == 0) {
        seconds += std::uint64_t{1} << 32;
    }
    const std::uint64_t millisecondsSince1900 = seconds * 1000 + ((std::uint64_t{stamp.fraction} * 1000) >> 32);
    return Milliseconds(std::chrono::milliseconds(static_cast<std::int64_t>(millisecondsSince1900) -
                                                  UnixEpochInNtpSeconds * 1000));
}

NtpTimestamp SntpPacket::FromTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(time.time_since_epoch());
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    const auto nanos = static_cast<std::uint64_t>((sinceEpoch - wholeSeconds).count());
    NtpTimestamp stamp;
    stamp.seconds = static_cast<std::uint32_t>(wholeSeconds.count() + UnixEpochInNtpSeconds);
    stamp.fraction = static_cast<std::uint32_t>((nanos << 32) / 1000000000u);
    return stamp;
}

}  // namespace engine
