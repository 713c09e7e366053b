/*
 * Runs the network time query against SNTP responders on loopback addresses, with the device clock
 * pinned to 2031 so that an answer from 2024 cannot be confused with it. A test starts its
 * responders, then publishes their addresses and shared port as settings, then starts the query
 * and steps frames until an outcome is flagged. That order matters, because the port is known only
 * once the first responder exists. The last tests need no responder and check reachability
 * callbacks and the default server list.
 */
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/SntpPacket.h"
#include "engine/platform/Settings.h"
#include "game/frame/nettime/NetTime.h"
#include "tests/game/frame/SntpResponder.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::NtpTimestamp;
using namespace std::chrono_literals;

namespace {

// NTP seconds count from 1900, so 3913056000 - 2208988800 gives 1704067200 in Unix time, the start
// of 2024. The second field counts in units of 1/2^32 s, and 0x80000000 is half of that range.
const NtpTimestamp NewYear2024{3913056000u, 0x80000000u};  // 2024-01-01 00:00:00.500 UTC
const DateTime NewYear2024Time(2024, 1, 1, 0, 0, 0, 500, DateTimeKind::Utc);
const DateTime DeviceTime(2031, 7, 7, 7, 7, 7, 0, DateTimeKind::Utc);

SntpResponder::Answer Answering(NtpTimestamp transmit) {
    // The timestamp is captured by value because the responder calls this after the function has
    // returned.
    return [transmit](std::span<const std::uint8_t> request) { return SntpResponder::Reply(request, transmit); };
}

class NetTimeTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        engine::DateTime::SetClock([] { return DeviceTime.ToSystemTime(); });
        // Short enough to keep the silent server test quick, yet above the 100 and 150 ms delays
        // used for slow answers.
        engine::Settings::Set("ntp-timeout-ms", "300");
    }
    void TearDown() override {
        FrameTest::TearDown();  // joins the exchanges before the responders go
        responders_.clear();
        engine::DateTime::SetClock({});
    }

    // Responders share one port on different loopback addresses, as servers share port 123.
    void Serve(const std::string& address, SntpResponder::Answer answer, std::chrono::milliseconds delay = 0ms) {
        // The first responder is created with port 0 and reports the port it got; later ones reuse
        // that number, so their addresses must differ.
        responders_.push_back(std::make_unique<SntpResponder>(address, port_, std::move(answer), delay));
        if (port_ == 0) port_ = responders_.back()->port();
    }
    void UseServers(const std::string& list) {
        engine::Settings::Set("ntp-servers", list);
        // Copies the port as it is now, so call this after the first Serve.
        engine::Settings::Set("ntp-port", std::to_string(port_));
    }
    // Steps frames until the sweep has an outcome; bounded in real time.
    void StepUntilFinished() {
        // With a sleep of at least 1 ms per round, the limit is 3 s or more, well above the 300 ms
        // query timeout.
        for (int i = 0; i < 3000 && !NetTime::isGetTimeFinish; ++i) {
            engine::Runtime::Step();
            std::this_thread::sleep_for(1ms);
        }
        // A fatal assertion in a helper returns from the helper only, so the calling test still
        // runs its remaining checks.
        ASSERT_TRUE(NetTime::isGetTimeFinish);
    }
    void StepFor(std::chrono::milliseconds realTime) {
        // Measured on the steady clock, because the device clock is replaced in these tests and
        // does not advance.
        const auto end = std::chrono::steady_clock::now() + realTime;
        while (std::chrono::steady_clock::now() < end) {
            engine::Runtime::Step();
            std::this_thread::sleep_for(1ms);
        }
    }

    std::uint16_t port_ = 0;
    std::vector<std::unique_ptr<SntpResponder>> responders_;
};

TEST_F(NetTimeTest, FirstValidAnswerReplacesDeviceTime) {
    Serve("127.0.0.1", Answering(NewYear2024));
    UseServers("127.0.0.1");
    int successes = 0;
    NetTime::onSuccess = [&] { ++successes; };

    NetTime::Init();
    EXPECT_EQ(NetTime::utcNow(), DeviceTime);  // until the answer is in
    StepUntilFinished();

    EXPECT_TRUE(NetTime::isFirstGet);
    EXPECT_EQ(NetTime::netUTCTime, NewYear2024Time);
    // At least 1 ms of sleep follows the finishing step, so this exact match relies on engine real
    // time moving only with frames.
    EXPECT_EQ(NetTime::firstGetRealTime, engine::Time::realtimeSinceStartupAsDouble());
    EXPECT_EQ(NetTime::utcNow(), NewYear2024Time);
    EXPECT_EQ(successes, 1);
}

TEST_F(NetTimeTest, ClockRunsOnRealTimeWhateverTheDeviceClockDoes) {
    Serve("127.0.0.1", Answering(NewYear2024));
    UseServers("127.0.0.1");
    NetTime::Init();
    StepUntilFinished();
    const DateTime first = NetTime::utcNow();
    const double start = engine::Time::realtimeSinceStartupAsDouble();

    // Sets the device clock back three days in mid-run. A network clock derived from it would be
    // off by 259200 s, far outside the tolerance below.
    engine::DateTime::SetClock([] { return DeviceTime.AddSeconds(-86400 * 3).ToSystemTime(); });
    while (engine::Time::realtimeSinceStartupAsDouble() - start < 1.0) engine::Runtime::Step();

    const double elapsed = engine::Time::realtimeSinceStartupAsDouble() - start;
    EXPECT_NEAR(std::chrono::duration<double>(NetTime::utcNow() - first).count(), elapsed, 1e-6);
}

TEST_F(NetTimeTest, LateAnswerLosesToAFasterOneAndChangesNothing) {
    // One hour ahead of the fast answer, so a wrong winner shows up plainly in the result.
    const NtpTimestamp later{NewYear2024.seconds + 3600, 0};
    Serve("127.0.0.2", Answering(later), 150ms);  // first in the list, but slow
    Serve("::1", Answering(NewYear2024));
    UseServers("127.0.0.2,::1");

    NetTime::Init();
    StepUntilFinished();
    EXPECT_EQ(NetTime::netUTCTime, NewYear2024Time);

    // The wait exceeds both the 150 ms delay and the 300 ms timeout.
    StepFor(400ms);  // the slow answer arrives and is ignored
    // Proves that the slow server really was asked, so the unchanged time is not due to a query
    // that never went out.
    EXPECT_EQ(responders_[0]->requests(), 1);
    EXPECT_EQ(NetTime::netUTCTime, NewYear2024Time);

    // The time taken is logged once, with its server and how far it is from the device clock.
    const auto offset = std::chrono::duration_cast<std::chrono::milliseconds>(NewYear2024Time - DeviceTime).count();
    // The offset is network time minus device time, which is negative here because 2024 lies
    // before 2031.
    const std::string line = "Network time taken from ::1: " + std::to_string(offset) + " ms from the device clock";
    int taken = 0;
    // Counts only messages that begin with this text, as find must return position 0.
    for (const engine::LogEntry& entry : engine::Log::Entries()) taken += entry.message.find("Network time") == 0;
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, line)) << line;
}

TEST_F(NetTimeTest, MalformedAndZeroTimeAnswersAreIgnored) {
    Serve("127.0.0.3", [](std::span<const std::uint8_t> request) {
        auto reply = SntpResponder::Reply(request, NewYear2024);
        // An SNTP packet has 48 bytes, and the transmit timestamp fills the last eight. Cutting it
        // to 40 removes exactly that field.
        reply.resize(40);
        return reply;
    });
    Serve("127.0.0.4", Answering(NtpTimestamp{0, 0}));
    Serve("127.0.0.5", [](std::span<const std::uint8_t> request) {
        auto reply = SntpResponder::Reply(request, NewYear2024);
        // In binary this is 00 011 011: version 3, mode 3. A server reply carries mode 4.
        reply[0] = 0x1B;  // a client packet, not a server reply
        return reply;
    });
    Serve("127.0.0.6", [](std::span<const std::uint8_t> request) {
        auto reply = SntpResponder::Reply(request, NewYear2024);
        // Byte 1 is the stratum, and a server sends 0 there to refuse service.
        reply[1] = 0;  // kiss of death
        return reply;
    });
    const NtpTimestamp good{NewYear2024.seconds + 60, 0};
    // The delay lets the four bad answers come in first, so they would win if they were accepted.
    Serve("127.0.0.7", Answering(good), 100ms);
    UseServers("127.0.0.3,127.0.0.4,127.0.0.5,127.0.0.6,127.0.0.7");

    NetTime::Init();
    StepUntilFinished();
    EXPECT_EQ(NetTime::netUTCTime, DateTime(2024, 1, 1, 0, 1, 0, 0, DateTimeKind::Utc));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "获取网络时间失败: 127.0.0.3"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "without transmit time"));
}

TEST_F(NetTimeTest, NoAnswerLeavesDeviceTimeAndRunsOnFailOnce) {
    Serve("127.0.0.8", [](std::span<const std::uint8_t>) { return std::vector<std::uint8_t>{}; });  // silent
    UseServers("127.0.0.8,127.0.0.9");  // nothing listens on .9
    int failures = 0;
    int successes = 0;
    NetTime::onFail = [&] { ++failures; };
    NetTime::onSuccess = [&] { ++successes; };

    // Calls the sweep directly instead of Init to get at its task. The task completes normally
    // even on failure, with device time as its result.
    engine::Task<DateTime> sweep = NetTime::GetNetworkTimeAsyncPool();
    StepUntilFinished();

    // The finished flag alone does not mean success; this one stays false when no server answered.
    EXPECT_FALSE(NetTime::isFirstGet);
    EXPECT_EQ(NetTime::utcNow(), DeviceTime);
    ASSERT_TRUE(sweep.IsCompletedSuccessfully());
    EXPECT_EQ(sweep.Result(), DeviceTime);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "timed out"));
}

TEST(NetTimeReachability, CheckNetByGetTimeFollowsTheDeviceWithoutAQuery) {
    std::string trace;
    const auto success = [&] { trace += "ok;"; };
    const auto fail = [&] { trace += "fail;"; };
    engine::Settings::Set("network", "none");
    NetTime::CheckNetByGetTime(success, fail);
    NetTime::CheckNetByGetTime(nullptr, fail);
    NetTime::CheckNetByGetTime(success, nullptr);
    engine::Settings::Set("network", "lan");
    NetTime::CheckNetByGetTime(success, fail);
    NetTime::CheckNetByGetTime(nullptr, fail);
    engine::Settings::Reset();
    // Five calls leave three entries, because a null callback is skipped. The callbacks have run
    // by the time each call returns, as no frame is stepped here.
    EXPECT_EQ(trace, "fail;fail;ok;");
}

TEST(NetTimeServers, DefaultListHasTwelveServers) {
    // Drops a server list that another test may have set, so the built-in one is read.
    engine::Settings::Reset();
    EXPECT_EQ(NetTime::Servers().size(), 12u);
    EXPECT_EQ(NetTime::SwapEndianness(0x11223344u), 0x44332211u);
}

}  // namespace
