/*
 * Keeps a moment as 100-nanosecond ticks from the start of year 1, with a kind telling whether
 * they read as UTC or as local wall-clock time. Calendar fields are worked out from the ticks at
 * each call. Conversions between the kinds shift the ticks by a zone offset in whole seconds,
 * taken from the C library. The current time comes from one process-wide clock behind a mutex,
 * which SetClock can replace.
 */
#include "engine/platform/DateTime.h"

#include <cmath>
#include <ctime>
#include <mutex>

#include <fmt/format.h>

namespace engine {
namespace {

using namespace std::chrono;

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
// Gregorian rules carried back to year 1: 1969 * 365 = 718,685 days, plus 477 leap days.
constexpr std::int64_t DaysFrom0001To1970 = 719'162;
constexpr std::int64_t UnixEpochTicks = DaysFrom0001To1970 * TicksPerDay;

std::mutex clockMutex;
std::function<system_clock::time_point()> clockOverride;

system_clock::time_point DeviceClock() {
    // The lock is still held while the override runs, and the mutex isn't recursive, so a
    // replacement clock must not itself call Now, UtcNow or SetClock.
    std::lock_guard lock(clockMutex);
    return clockOverride ? clockOverride() : system_clock::now();
}

year_month_day Date(std::int64_t ticks) {
    // Rounds down, so ticks before year 1 fall on the day they belong to: tick -1 gives day -1,
    // where plain division would give day 0.
    const std::int64_t day = ticks >= 0 ? ticks / TicksPerDay : (ticks - TicksPerDay + 1) / TicksPerDay;
    return year_month_day{sys_days{days{day - DaysFrom0001To1970}}};
}

// The second remainder keeps the result in 0..TicksPerDay - 1: tick -1 gives the last tick of a
// day.
std::int64_t TicksOfDay(std::int64_t ticks) { return ((ticks % TicksPerDay) + TicksPerDay) % TicksPerDay; }

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : (a - b + 1) / b; }

// The zone's offset from UTC at a UTC instant, in seconds.
long OffsetAtUtc(std::int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

// The zone's offset for a local wall-clock time (the earlier reading where the clock repeats).
long OffsetAtLocal(std::int64_t localSeconds) {
    const std::int64_t day = FloorDiv(localSeconds, 86'400);
    const year_month_day date{sys_days{days{day}}};
    const std::int64_t secondOfDay = localSeconds - day * 86'400;
    std::tm fields{};
    fields.tm_year = static_cast<int>(date.year()) - 1900;
    fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    fields.tm_hour = static_cast<int>(secondOfDay / 3600);
    fields.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    fields.tm_sec = static_cast<int>(secondOfDay % 60);
    // Negative leaves it to mktime to work out whether daylight saving applies at that time.
    fields.tm_isdst = -1;
    const std::time_t utc = std::mktime(&fields);
    if (utc == static_cast<std::time_t>(-1)) return 0;
    // The input counts wall-clock seconds as if they were UTC, so the difference is the offset:
    // two hours east, noon on 1970-01-01 is 43,200, mktime gives 36,000, and 7,200 remains.
    return static_cast<long>(localSeconds - static_cast<std::int64_t>(utc));
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // Nothing is range-checked. With a valid month, a day past its end runs on (30 February 2023
    // becomes 2 March), and hour 24 lands on the next midnight.
    const sys_days date{std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
    ticks_ = (date.time_since_epoch().count() + DaysFrom0001To1970) * TicksPerDay +
             ((hour * 60LL + minute) * 60 + second) * TicksPerSecond + millisecond * 10'000LL;
}

DateTime DateTime::UtcNow() { return FromSystemTime(DeviceClock()); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::FromSystemTime(system_clock::time_point time) {
    return DateTime(UnixEpochTicks + duration_cast<Duration>(time.time_since_epoch()).count(), DateTimeKind::Utc);
}

void DateTime::SetClock(std::function<system_clock::time_point()> clock) {
    std::lock_guard lock(clockMutex);
    clockOverride = std::move(clock);
}

int DateTime::Year() const { return static_cast<int>(Date(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Date(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Date(ticks_).day())); }

int DateTime::DayOfYear() const {
    const year_month_day date = Date(ticks_);
    return static_cast<int>((sys_days{date} - sys_days{date.year() / January / 1}).count()) + 1;
}

int DateTime::Hour() const { return static_cast<int>(TicksOfDay(ticks_) / (TicksPerSecond * 3600)); }
int DateTime::Minute() const { return static_cast<int>(TicksOfDay(ticks_) / (TicksPerSecond * 60) % 60); }
int DateTime::Second() const { return static_cast<int>(TicksOfDay(ticks_) / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TicksOfDay(ticks_) / 10'000 % 1000); }

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // Every kind but Utc is read as local time here, while ToLocalTime reads every kind but Local
    // as UTC.
    const long offset = OffsetAtLocal(FloorDiv(ticks_ - UnixEpochTicks, TicksPerSecond));
    return DateTime(ticks_ - offset * TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    const long offset = OffsetAtUtc(FloorDiv(ticks_ - UnixEpochTicks, TicksPerSecond));
    return DateTime(ticks_ + offset * TicksPerSecond, DateTimeKind::Local);
}

system_clock::time_point DateTime::ToSystemTime() const {
    return system_clock::time_point(
        duration_cast<system_clock::duration>(Duration(ToUniversalTime().ticks_ - UnixEpochTicks)));
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick. A local time moves along the wall clock, with no correction if
    // the zone's offset changes in between.
    return DateTime(ticks_ + static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond)), kind_);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const { return AddSeconds(milliseconds / 1000.0); }

std::string DateTime::ToString() const {
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", Year(), Month(), Day(), Hour(),
                                   Minute(), Second(), TicksOfDay(ticks_) % TicksPerSecond);
    if (kind_ == DateTimeKind::Utc) return text + "Z";
    if (kind_ == DateTimeKind::Local) {
        const long offset = OffsetAtLocal(FloorDiv(ticks_ - UnixEpochTicks, TicksPerSecond));
        // The sign is written separately, so the split works on the magnitude: -12,600 seconds is
        // 210 minutes, printed as -03:30.
        const long minutes = std::labs(offset) / 60;
        text += fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    }
    return text;
}

}  // namespace engine
