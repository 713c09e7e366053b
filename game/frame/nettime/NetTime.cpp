/*
 * Asks all configured time servers in parallel and turns the first valid reply into a running UTC
 * clock. The sweep puts one blocking exchange per server on a worker and takes the results as they
 * finish, skipping failures. The winning time is stored together with the real time of its
 * arrival, and utcNow adds what has elapsed since. Until such an answer exists the device clock is
 * used.
 */
#include "game/frame/nettime/NetTime.h"

#include <array>
#include <chrono>
#include <exception>

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/NetAddress.h"
#include "engine/net/SntpPacket.h"
#include "engine/net/UdpSocket.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Worker.h"

using engine::DateTime;

namespace {

// Six numbered hosts of one cloud time service, the volunteer pool's Asia zone, an operating-system vendor,
// a second cloud provider, a standards institute, an internet registry's network and a metrology institute.
const std::vector<std::string> DefaultServers = {
    "ntp1.aliyun.com", "ntp2.aliyun.com",   "ntp3.aliyun.com",     "ntp4.aliyun.com",
    "ntp5.aliyun.com", "ntp6.aliyun.com",   "asia.pool.ntp.org",   "time.windows.com",
    "time.cloudflare.com", "time.nist.gov", "ntp.ripe.net",        "ptbtime1.ptb.de",
};

// Blocks its thread, so it belongs on a worker. A standard exception from any step is logged and
// becomes MinValue, the mark by which the sweep recognises a server without an answer.
DateTime Exchange(const std::string& server, std::uint16_t port, int timeoutMilliseconds) {
    try {
        const engine::NetAddress address = engine::NetAddress::Resolve(server, port).front();
        engine::UdpSocket socket(address.family());
        // Limits the wait for the reply; the name lookup above is not covered by it.
        socket.SetReceiveTimeout(std::chrono::milliseconds(timeoutMilliseconds));
        socket.Connect(address);
        const engine::NtpTimestamp sent = engine::SntpPacket::FromTime(std::chrono::system_clock::now());
        socket.Send(engine::SntpPacket::Request(sent));
        // Larger than a reply, so an oversized datagram is seen as such.
        std::array<std::uint8_t, engine::SntpPacket::Size + 1> reply{};
        // Only the bytes received go to the parser, never the zeroed rest of the buffer.
        const std::size_t length = socket.Receive(reply);
        return DateTime::FromSystemTime(engine::SntpPacket::ParseReply(std::span(reply).first(length), sent));
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("获取网络时间失败: ") + server + ": " + error.what());
        return DateTime::MinValue();
    }
}

// The comma expression yields true, which lets the registration run as the initialiser of a
// namespace-scope constant.
const bool resetHook = (engine::Runtime::OnReset(&NetTime::Reset), true);

}  // namespace

// With 12:00:00 stored at real time 8.0, a call at 68.0 gives 12:01:00. Changing the device clock
// in between has no effect on that.
DateTime NetTime::utcNow() {
    if (isFirstGet) return netUTCTime.AddSeconds(engine::Time::realtimeSinceStartupAsDouble() - firstGetRealTime);
    return DateTime::UtcNow();
}

void NetTime::Init() { GetNetworkTimeAsyncPool(); }

engine::Task<DateTime> NetTime::GetNetworkTimeAsyncPool() {
    const int timeout = engine::Settings::GetInt("ntp-timeout-ms", 3500, 1, 600'000);
    // Runs parallel to pending: the index from WhenAny picks the task and its server name, so both
    // lists must lose the same element together.
    std::vector<std::string> servers = Servers();
    std::vector<engine::Task<DateTime>> pending;
    for (const std::string& server : servers) pending.push_back(GetNetworkTimeAsync(server, timeout));
    while (!pending.empty()) {
        const int index = co_await engine::WhenAny(pending);
        const DateTime result = pending[index].Result();
        const std::string server = std::move(servers[index]);
        pending.erase(pending.begin() + index);
        servers.erase(servers.begin() + index);
        if (result == DateTime::MinValue()) continue;
        isGetTimeFinish = true;
        // Only the first answer sets the clock. A later sweep returns its own result but leaves
        // the stored pair alone.
        if (!isFirstGet) {
            isFirstGet = true;
            netUTCTime = result;
            // Must be read together with storing netUTCTime, as any gap between the two would
            // remain as an error in utcNow.
            firstGetRealTime = engine::Time::realtimeSinceStartupAsDouble();
            // Positive when the server is ahead: 12:00:02.5 against a device time of 12:00:00 logs
            // +2500 ms.
            const auto offset = std::chrono::duration_cast<std::chrono::milliseconds>(result - DateTime::UtcNow());
            engine::Log::InfoF("Network time taken from {0}: {1:+} ms from the device clock", server, offset.count());
        }
        // Called after the state is set, so the callback can already use utcNow.
        if (onSuccess) onSuccess();
        co_return result;
    }
    // Reached when each server has failed, or at once with an empty list; isFirstGet is left as it
    // was.
    isGetTimeFinish = true;
    if (onFail) onFail();
    co_return DateTime::UtcNow();
}

engine::Task<DateTime> NetTime::GetNetworkTimeAsync(std::string ntpServer, int timeoutMilliseconds) {
    const auto port = static_cast<std::uint16_t>(engine::Settings::GetInt("ntp-port", 123, 1, 65535));
    return engine::Worker::Run([ntpServer = std::move(ntpServer), port, timeoutMilliseconds] {
        return Exchange(ntpServer, port, timeoutMilliseconds);
    });
}

// Reverses the four bytes: 0x11223344 becomes 0x44332211.
std::uint32_t NetTime::SwapEndianness(std::uint32_t x) {
    return ((x & 0x000000FFu) << 24) | ((x & 0x0000FF00u) << 8) | ((x & 0x00FF0000u) >> 8) |
           ((x & 0xFF000000u) >> 24);
}

void NetTime::CheckNetByGetTime(const std::function<void()>& onSuccess, const std::function<void()>& onFail) {
    if (engine::DeviceInfo::NetworkReachability() == engine::NetworkReachability::NotReachable) {
        if (onFail) onFail();
    } else if (onSuccess) {
        onSuccess();
    }
}

std::vector<std::string> NetTime::Servers() { return engine::Settings::GetList("ntp-servers", DefaultServers); }

// Drops the callbacks too, so listeners must be set again before the next sweep.
void NetTime::Reset() {
    firstGetRealTime = 0.0;
    isFirstGet = false;
    isGetTimeFinish = false;
    netUTCTime = DateTime::MinValue();
    onFail = nullptr;
    onSuccess = nullptr;
}
