#include <chrono>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/net/NetError.h"
#include "engine/net/SntpPacket.h"

using namespace engine;
using namespace std::chrono;

namespace {

const NtpTimestamp Sent{3913056000u, 0x12345678u};

// A well-formed reply of a stratum 2 server to the request that carried Sent.
SntpPacket::Bytes Reply(NtpTimestamp transmit) {
    SntpPacket::Bytes reply{};
    reply[0] = 0x1C;  // leap 0, version 3, mode 4
    reply[1] = 2;
    auto put = [&](std::size_t offset, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i) reply[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    put(24, Sent.seconds);
    put(28, Sent.fraction);
    put(40, transmit.seconds);
    put(44, transmit.fraction);
    return reply;
}

SntpPacket::Milliseconds Utc(int y, unsigned m, unsigned d, int hh, int mm, int ss, int ms) {
    return sys_days(year{y} / month{m} / day{d}) + hours(hh) + minutes(mm) + seconds(ss) + milliseconds(ms);
}

TEST(SntpPacket, RequestIsAVersion3ClientPacketCarryingItsTransmitTime) {
    const auto request = SntpPacket::Request(Sent);
    EXPECT_EQ(request[0], 0x1B);
    for (std::size_t i = 1; i < 40; ++i) EXPECT_EQ(request[i], 0) << i;
    EXPECT_EQ(request[40], 0xE9);
    EXPECT_EQ(request[47], 0x78);
}

struct TimeCase {
    NtpTimestamp stamp;
    SntpPacket::Milliseconds expected;
};

class SntpTransmitTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(SntpTransmitTime, ReplyGivesTheServersTransmitTime) {
    EXPECT_EQ(SntpPacket::ParseReply(Reply(GetParam().stamp), Sent), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, SntpTransmitTime,
    ::testing::Values(TimeCase{{3913056000u, 0x80000000u}, Utc(2024, 1, 1, 0, 0, 0, 500)},
                      // the fraction is truncated to whole milliseconds
                      TimeCase{{3913056000u, 0xFFFFFFFFu}, Utc(2024, 1, 1, 0, 0, 0, 999)},
                      TimeCase{{0xFFFFFFFFu, 0u}, Utc(2036, 2, 7, 6, 28, 15, 0)},
                      // after the 32-bit seconds wrap: the next era, not 1900
                      TimeCase{{16u, 0u}, Utc(2036, 2, 7, 6, 28, 32, 0)},
                      TimeCase{{0u, 1u}, Utc(2036, 2, 7, 6, 28, 16, 0)}));

struct BadReply {
    const char* name;
    void (*spoil)(SntpPacket::Bytes&);
    const char* message;
};

class SntpBadReply : public ::testing::TestWithParam<BadReply> {};

TEST_P(SntpBadReply, IsRejectedWithTheReason) {
    auto reply = Reply({3913056000u, 0});
    GetParam().spoil(reply);
    try {
        SntpPacket::ParseReply(reply, Sent);
        FAIL() << "accepted " << GetParam().name;
    } catch (const NetError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SntpBadReply,
    ::testing::Values(BadReply{"client mode", [](SntpPacket::Bytes& r) { r[0] = 0x1B; }, "mode 3"},
                      BadReply{"version 0", [](SntpPacket::Bytes& r) { r[0] = 0x04; }, "version 0"},
                      BadReply{"version 5", [](SntpPacket::Bytes& r) { r[0] = 0x2C; }, "version 5"},
                      BadReply{"leap alarm", [](SntpPacket::Bytes& r) { r[0] = 0xDC; }, "not synchronised"},
                      BadReply{"kiss of death", [](SntpPacket::Bytes& r) { r[1] = 0; }, "stratum 0"},
                      BadReply{"stratum 16", [](SntpPacket::Bytes& r) { r[1] = 16; }, "stratum 16"},
                      BadReply{"zero transmit", [](SntpPacket::Bytes& r) { std::fill(r.begin() + 40, r.end(), 0); },
                               "without transmit time"},
                      BadReply{"foreign originate", [](SntpPacket::Bytes& r) { r[31] ^= 1; }, "does not answer"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name) if (c == ' ') c = '_';
        return name;
    });

TEST(SntpPacket, ShortOrLongDatagramIsRejected) {
    const auto reply = Reply({3913056000u, 0});
    EXPECT_THROW(SntpPacket::ParseReply(std::span(reply).first(47), Sent), NetError);
    std::array<std::uint8_t, 49> longer{};
    std::copy(reply.begin(), reply.end(), longer.begin());
    EXPECT_THROW(SntpPacket::ParseReply(longer, Sent), NetError);
}

TEST(SntpPacket, FromTimeRoundTripsToTheMillisecondAcrossEras) {
    for (const auto time : {Utc(2024, 6, 30, 23, 59, 59, 999), Utc(2040, 1, 1, 12, 0, 0, 1)}) {
        EXPECT_EQ(SntpPacket::ToTime(SntpPacket::FromTime(time + microseconds(500))), time);
    }
}

}  // namespace
