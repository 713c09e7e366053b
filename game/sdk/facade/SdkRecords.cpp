/*
 * Reads the expiry as milliseconds from the system clock's epoch, then shifts it to local time.
 */
#include "game/sdk/facade/SdkRecords.h"

#include <chrono>

engine::DateTime SubscribeState::GetExpireDateTime() const {
    const std::chrono::system_clock::time_point time{std::chrono::milliseconds(expireTime)};
    return engine::DateTime::FromSystemTime(time).ToLocalTime();
}
