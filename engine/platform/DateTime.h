#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and time of day in 100 ns ticks since 0001-01-01 00:00:00, with a kind that says
// whether the value is UTC, local time or unspecified. Local conversions use the process's time zone
// (TZ). Arithmetic and comparisons work on the ticks alone and ignore the kind.
class DateTime {
public:
    using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    constexpr DateTime() = default;  // the minimum value
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    // The device clock, as UTC or as local time.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime FromSystemTime(std::chrono::system_clock::time_point time);  // UTC
    // Replaces the device clock (tests); an empty function restores it.
    static void SetClock(std::function<std::chrono::system_clock::time_point()> clock);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // The same ticks marked with another kind, without conversion.
    constexpr DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    // An unspecified value counts as local time for ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // The instant, reading an unspecified or local value as local time.
    std::chrono::system_clock::time_point ToSystemTime() const;

    // Rounded to the nearest tick.
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;

    // "2024-01-01T00:00:00.5000000Z" (UTC), "+08:00" style offset for local values, nothing for unspecified.
    std::string ToString() const;

    friend constexpr DateTime operator+(DateTime t, Duration d) { return DateTime(t.ticks_ + d.count(), t.kind_); }
    friend constexpr DateTime operator-(DateTime t, Duration d) { return DateTime(t.ticks_ - d.count(), t.kind_); }
    friend constexpr Duration operator-(DateTime a, DateTime b) { return Duration(a.ticks_ - b.ticks_); }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
