#include <array>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/net/NetAddress.h"
#include "engine/net/NetError.h"
#include "engine/net/UdpSocket.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

struct ResolveCase {
    const char* host;
    AddressFamily family;
    const char* text;
};

class NetAddressResolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(NetAddressResolve, NumericHostsKeepTheirFamily) {
    const auto addresses = NetAddress::Resolve(GetParam().host, 123);
    ASSERT_FALSE(addresses.empty());
    EXPECT_EQ(addresses.front().family(), GetParam().family);
    EXPECT_EQ(addresses.front().port(), 123);
    EXPECT_EQ(addresses.front().ToString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Families, NetAddressResolve,
                         ::testing::Values(ResolveCase{"127.0.0.1", AddressFamily::IPv4, "127.0.0.1:123"},
                                           ResolveCase{"::1", AddressFamily::IPv6, "[::1]:123"}));

TEST(NetAddress, UnresolvableNameThrowsWithTheName) {
    try {
        NetAddress::Resolve("", 123);
        FAIL() << "expected NetError";
    } catch (const NetError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot resolve"), std::string::npos);
    }
}

class UdpSocketFamily : public ::testing::TestWithParam<AddressFamily> {};

TEST_P(UdpSocketFamily, ConnectedSocketExchangesDatagramsWithALoopbackPeer) {
    UdpSocket server(GetParam());
    server.Bind(NetAddress::Loopback(GetParam(), 0));
    server.SetReceiveTimeout(2000ms);

    UdpSocket client(GetParam());
    client.SetReceiveTimeout(2000ms);
    client.Connect(server.LocalAddress());
    const std::array<std::uint8_t, 3> ping{1, 2, 3};
    client.Send(ping);

    std::array<std::uint8_t, 16> buffer{};
    NetAddress from;
    ASSERT_EQ(server.ReceiveFrom(buffer, from), 3u);
    EXPECT_EQ(buffer[2], 3);
    const std::array<std::uint8_t, 2> pong{9, 8};
    server.SendTo(pong, from);

    ASSERT_EQ(client.Receive(buffer), 2u);
    EXPECT_EQ(buffer[0], 9);
}

TEST_P(UdpSocketFamily, ReceiveWithoutAnswerTimesOut) {
    UdpSocket silent(GetParam());
    silent.Bind(NetAddress::Loopback(GetParam(), 0));
    UdpSocket client(GetParam());
    client.SetReceiveTimeout(50ms);
    client.Connect(silent.LocalAddress());
    client.Send(std::array<std::uint8_t, 1>{0});
    std::array<std::uint8_t, 48> buffer{};
    try {
        client.Receive(buffer);
        FAIL() << "expected a time-out";
    } catch (const NetError& error) {
        EXPECT_NE(std::string(error.what()).find("timed out"), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Families, UdpSocketFamily, ::testing::Values(AddressFamily::IPv4, AddressFamily::IPv6));

TEST(UdpSocket, LongerDatagramIsCutToTheBuffer) {
    UdpSocket server(AddressFamily::IPv4);
    server.Bind(NetAddress::Loopback(AddressFamily::IPv4, 0));
    server.SetReceiveTimeout(2000ms);
    UdpSocket client(AddressFamily::IPv4);
    client.Connect(server.LocalAddress());
    client.Send(std::array<std::uint8_t, 64>{});
    std::array<std::uint8_t, 48> buffer{};
    EXPECT_EQ(server.Receive(buffer), 48u);
}

}  // namespace
