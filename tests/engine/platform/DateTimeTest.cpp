/*
 * Pins down a date-time value that counts ticks of 100 ns and carries a kind: UTC, local or
 * unspecified. The tests go from calendar fields and text to the system clock and back, then to
 * local time in several zones, a replaceable clock and fractional additions. Zone and clock lie
 * outside the value itself, so a test that needs them sets them first, and the one that swaps the
 * clock hands it back before it ends.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "tests/engine/platform/ScopedTimeZone.h"
#include "engine/platform/DateTime.h"

using namespace engine;
using namespace std::chrono;

namespace {

TEST(DateTime, CalendarFieldsOfAValue) {
    const DateTime t(2024, 12, 31, 23, 59, 58, 765, DateTimeKind::Utc);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.Day(), 31);
    // Days count from 1 and 2024 is a leap year, so its last day is 366.
    EXPECT_EQ(t.DayOfYear(), 366);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.Millisecond(), 765);
    // The fraction has seven digits, one per tick: 765 ms is 7650000 ticks. The kind picks the
    // suffix, Z for UTC.
    EXPECT_EQ(t.ToString(), "2024-12-31T23:59:58.7650000Z");
    EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01T00:00:00.0000000");
}

TEST(DateTime, SystemTimeRoundTripsToTheTick) {
    // The lone 100 ns is one tick on top of 5,000,000; going through milliseconds or microseconds
    // would lose it.
    const auto instant = sys_days(2024y / 1 / 1) + 500ms + 100ns;
    const DateTime t = DateTime::FromSystemTime(instant);
    EXPECT_EQ(t, DateTime(2024, 1, 1, 0, 0, 0, 500, DateTimeKind::Utc) + DateTime::Duration(1));
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(t.ToSystemTime(), instant);
}

struct ZoneCase {
    const char* zone;
    DateTime utc;
    int localHour;
    const char* localText;
};

class DateTimeZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(DateTimeZones, LocalAndUniversalConvertBothWays) {
    ScopedTimeZone zone(GetParam().zone);
    const DateTime local = GetParam().utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Hour(), GetParam().localHour);
    EXPECT_EQ(local.ToString(), GetParam().localText);
    EXPECT_EQ(local.ToUniversalTime(), GetParam().utc);
    // An unspecified value is local time to ToUniversalTime and UTC to ToLocalTime.
    EXPECT_EQ(local.WithKind(DateTimeKind::Unspecified).ToUniversalTime(), GetParam().utc);
    EXPECT_EQ(GetParam().utc.WithKind(DateTimeKind::Unspecified).ToLocalTime(), local);
    EXPECT_EQ(local.ToSystemTime(), GetParam().utc.ToSystemTime());
}

// Shanghai crosses midnight forwards, 16:30 + 8 h = 00:30 on the 2nd. New York crosses it
// backwards, by 4 h in July and 5 h in January, so the offset must come from the date and not just
// the zone. The UTC row shows that a local value prints +00:00 where a UTC one prints Z.
INSTANTIATE_TEST_SUITE_P(
    Zones, DateTimeZones,
    ::testing::Values(
        ZoneCase{"Asia/Shanghai", DateTime(2024, 1, 1, 16, 30, 0, 0, DateTimeKind::Utc), 0,
                 "2024-01-02T00:30:00.0000000+08:00"},
        ZoneCase{"America/New_York", DateTime(2024, 7, 1, 3, 0, 0, 0, DateTimeKind::Utc), 23,
                 "2024-06-30T23:00:00.0000000-04:00"},
        ZoneCase{"America/New_York", DateTime(2024, 1, 1, 3, 0, 0, 0, DateTimeKind::Utc), 22,
                 "2023-12-31T22:00:00.0000000-05:00"},
        ZoneCase{"UTC", DateTime(2024, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc), 0, "2024-03-01T00:00:00.0000000+00:00"}));

TEST(DateTime, ReplacedClockDrivesUtcNowAndNow) {
    ScopedTimeZone zone("Asia/Tokyo");
    DateTime::SetClock([] { return sys_days(2030y / 5 / 6) + 1h; });
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 5, 6, 1, 0, 0, 0, DateTimeKind::Utc));
    // Tokyo is nine hours ahead, so the clock's 01:00 reads 10:00.
    EXPECT_EQ(DateTime::Now(), DateTime(2030, 5, 6, 10, 0, 0, 0, DateTimeKind::Local));
    // An empty function takes the replacement away, which would otherwise stay for later tests.
    DateTime::SetClock({});
    EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}

TEST(DateTime, AddSecondsRoundsToTheTick) {
    const DateTime t(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ((t.AddSeconds(1.5) - t).count(), 15'000'000);
    // A quarter of a millisecond is 2500 ticks, so fractions and negative amounts both keep their
    // full value.
    EXPECT_EQ((t.AddMilliseconds(-0.25) - t).count(), -2500);
    EXPECT_EQ(t.AddSeconds(86400.0).Day(), 2);
}

}  // namespace
