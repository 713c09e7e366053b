#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/platform/DateTime.h"

// The network clock: at start-up every time server is asked at once over SNTP, and the first valid
// answer, carried forward by the real time elapsed since it arrived, replaces the device's UTC clock.
// Settings: "ntp-servers" (list), "ntp-port" (123), "ntp-timeout-ms" (3500 per exchange).
class NetTime {
public:
    // Real time since start at which the first valid answer arrived.
    static inline double firstGetRealTime = 0.0;
    static inline bool isFirstGet = false;
    // The sweep has an outcome: a valid answer, or every server failed.
    static inline bool isGetTimeFinish = false;
    static inline engine::DateTime netUTCTime{};
    static inline std::function<void()> onFail;
    static inline std::function<void()> onSuccess;

    static engine::DateTime utcNow();
    // Starts the sweep without waiting for it.
    static void Init();
    // Resolves to the first valid answer, or to the device's UTC time when every server failed.
    static engine::Task<engine::DateTime> GetNetworkTimeAsyncPool();
    // One exchange on a worker thread; the minimum date-time when it fails.
    static engine::Task<engine::DateTime> GetNetworkTimeAsync(std::string ntpServer, int timeoutMilliseconds);
    static std::uint32_t SwapEndianness(std::uint32_t x);
    // No time query: runs onFail when the device has no network, else onSuccess.
    static void CheckNetByGetTime(const std::function<void()>& onSuccess, const std::function<void()>& onFail);

    static std::vector<std::string> Servers();
    // Forgets the answer (runtime reset).
    static void Reset();
};
