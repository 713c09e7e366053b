#pragma once

// JSON form of saved records and content tables.
//
// A record lists its public fields once, in declaration order, right after its definition and in its own
// namespace:
//
//     struct LevelSave {
//         int levelID = 0;
//         std::vector<int> starList;
//         std::map<int, int> bestRankDic;
//         engine::DateTime lastPlayTime;
//     };
//     SR_JSON_RECORD(LevelSave, levelID, starList, bestRankDic, lastPlayTime)
//
// and a record that extends another lists only its own fields after the base:
//
//     SR_JSON_RECORD_DERIVED(CumulativeTreasureInfo, TaskTreasureInfo, isAllowRepeat, WinWeight)
//
// (a derived type with no fields of its own needs no line: it is written and read as its base).
//
// With nlohmann::ordered_json the members come out under the field names in that order. Enumerations are
// numbers; lists are arrays ("[]" when empty); std::map with integer keys is an object with the keys in
// decimal; engine::DateTime is ISO 8601 text with its seven sub-second digits, "Z" for UTC values
// ("2024-05-01T08:30:00.2500000Z"), and reads back with its kind; std::chrono durations (time spans) are
// "[-][d.]hh:mm:ss[.fffffff]", to the tick of 100 ns. Reading starts from a default-constructed record and changes only the members
// present in the text, so members missing from old text keep their defaults and unknown members are ignored.
// A member of the wrong type throws engine::JsonFieldError, whose path names the field
// ("CarConfigList[3].CarID: type must be number, but is string").

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/DateTime.h"
#include "engine/platform/JsonText.h"

namespace engine {

class JsonFieldError : public std::runtime_error {
public:
    JsonFieldError(std::string path, std::string problem)
        : std::runtime_error(path.empty() ? problem : path + ": " + problem),
          path_(std::move(path)),
          problem_(std::move(problem)) {}

    // The same error seen from the record that holds `field`.
    JsonFieldError Within(std::string_view field) const {
        std::string path(field);
        if (!path_.empty()) path += (path_.front() == '[' ? "" : ".") + path_;
        return JsonFieldError(std::move(path), problem_);
    }

    const std::string& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string path_;
    std::string problem_;
};

namespace json_record {

template <class J>
using EnableIfJson = std::enable_if_t<nlohmann::detail::is_basic_json<J>::value, int>;

inline JsonFieldError Describe(const std::exception& e) {
    if (auto* field = dynamic_cast<const JsonFieldError*>(&e)) return *field;
    return JsonFieldError({}, JsonText::WithoutPrefix(e.what()));
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

// The JSON library turns a number an integer cannot hold into a wrapped or undefined value; a saved or
// downloaded text must fail instead. Numbers that fit (3.0 and 3.7 included, read as 3) read as before; a
// value of another kind is left to the library's own type error.
template <class T, class J>
void RequireNumbersFit(const J& j) {
    if constexpr (std::is_enum_v<T>) {
        RequireNumbersFit<std::underlying_type_t<T>>(j);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        bool fits = true;
        if (j.is_number_unsigned()) {
            fits = std::in_range<T>(j.template get_ref<const typename J::number_unsigned_t&>());
        } else if (j.is_number_integer()) {
            fits = std::in_range<T>(j.template get_ref<const typename J::number_integer_t&>());
        } else if (j.is_number_float()) {
            const double v = j.template get_ref<const typename J::number_float_t&>();
            fits = std::isfinite(v) && v >= static_cast<double>(std::numeric_limits<T>::min()) &&
                   v < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        }
        if (!fits) throw JsonFieldError({}, "the number " + j.dump() + " is out of range");
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return;
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                RequireNumbersFit<typename T::value_type>(j[i]);
            } catch (const JsonFieldError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
    } else if constexpr (IsMap<T>::value) {
        if (!j.is_object()) return;
        for (auto it = j.begin(); it != j.end(); ++it) {
            try {
                RequireNumbersFit<typename T::mapped_type>(it.value());
            } catch (const JsonFieldError& e) {
                throw e.Within(it.key());
            }
        }
    }
}

template <class J>
void RequireObject(const J& j) {
    if (!j.is_object()) throw JsonFieldError({}, std::string("expected an object, found ") + j.type_name());
}

template <class J, class T>
void WriteField(J& j, const char* name, const T& value) {
    j[name] = value;
}

template <class J, class T>
void ReadField(const J& j, const char* name, T& value) {
    auto it = j.find(name);
    if (it == j.end()) return;
    try {
        RequireNumbersFit<T>(*it);
        it->get_to(value);
    } catch (const std::exception& e) {
        if constexpr (IsVector<T>::value) {
            // Only on failure: find the element at fault so the message can point at it. Each element's numbers
            // are checked before it is converted, as the whole list's were.
            if (it->is_array()) {
                for (std::size_t i = 0; i < it->size(); ++i) {
                    try {
                        RequireNumbersFit<typename T::value_type>((*it)[i]);
                        (void)(*it)[i].template get<typename T::value_type>();
                    } catch (const std::exception& inner) {
                        throw Describe(inner).Within("[" + std::to_string(i) + "]").Within(name);
                    }
                }
            }
        }
        throw Describe(e).Within(name);
    }
}

// ".fff" with the first `digits` digits of a sub-second count, trailing zeros dropped; empty when zero.
inline std::string FormatFraction(std::chrono::nanoseconds subseconds, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%09lld", static_cast<long long>(subseconds.count()));
    std::string fraction(buffer, static_cast<std::size_t>(digits));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return fraction.empty() ? fraction : "." + fraction;
}

// Decimal digits a duration type can show below the second: 6 for microseconds, 0 for seconds, at most the
// seven of a tick.
template <class Duration>
constexpr int SubsecondDigits() {
    int digits = 0;
    for (auto ticks = Duration::period::den / Duration::period::num; ticks > 1 && digits < 7; ticks /= 10) ++digits;
    return digits;
}

// Reads "YYYY-MM-DDTHH:MM:SS[.fffffff][Z|+hh:mm|-hh:mm]": with "Z" a UTC value, with an offset the same instant
// as local time, with neither an unspecified one.
inline DateTime ParseDateTime(std::string_view text) {
    auto fail = [&] { return JsonFieldError({}, "not an ISO 8601 date-time: \"" + std::string(text) + "\""); };
    auto number = [&](std::size_t at, std::size_t width) {
        int value = 0;
        if (at + width > text.size()) throw fail();
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + width, value);
        if (ec != std::errc() || end != text.data() + at + width) throw fail();
        return value;
    };
    auto expect = [&](std::size_t at, std::string_view chars) {
        if (at >= text.size() || chars.find(text[at]) == std::string_view::npos) throw fail();
    };
    expect(4, "-"), expect(7, "-"), expect(10, "Tt "), expect(13, ":"), expect(16, ":");
    int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    int hours = number(11, 2), minutes = number(14, 2), seconds = number(17, 2);
    if (year < 1 || !std::chrono::year_month_day(std::chrono::year(year) / month / day).ok() || hours > 23 ||
        minutes > 59 || seconds > 59) {
        throw fail();
    }
    // An offset can carry the instant past either end of the calendar ("0001-01-01T00:00:00+14:00").
    auto inRange = [&](DateTime t) {
        constexpr std::int64_t maxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
        if (t.Ticks() < 0 || t.Ticks() > maxTicks) throw fail();
        return t;
    };
    DateTime time(year, month, day, hours, minutes, seconds);
    std::size_t at = 19;
    if (at < text.size() && text[at] == '.') {
        std::int64_t ticks = 0, scale = 1'000'000;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10) {
            ticks += (text[at] - '0') * scale;
        }
        if (text[at - 1] == '.') throw fail();
        time = time + DateTime::Duration(ticks);
    }
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        if (at + 1 != text.size()) throw fail();
        return time.WithKind(DateTimeKind::Utc);
    }
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        expect(at + 3, ":");
        if (at + 6 != text.size()) throw fail();
        int sign = text[at] == '-' ? -1 : 1;
        std::chrono::minutes offset(sign * (number(at + 1, 2) * 60 + number(at + 4, 2)));
        return inRange(inRange((time - offset).WithKind(DateTimeKind::Utc)).ToLocalTime());
    }
    if (at != text.size()) throw fail();
    return time;
}

// Time spans as "[-][d.]hh:mm:ss[.fffffff]", in ticks of 100 ns: the range of the form is
// 10675199.02:48:05.4775807 either way, which nanoseconds could not hold.
inline std::string FormatTimeSpan(DateTime::Duration span, int digits) {
    const bool negative = span.count() < 0;
    // Unsigned, so the most negative count has a magnitude too.
    std::uint64_t ticks = static_cast<std::uint64_t>(span.count());
    if (negative) ticks = 0 - ticks;
    constexpr std::uint64_t perSecond = 10'000'000, perDay = 86'400 * perSecond;
    const std::uint64_t days = ticks / perDay, seconds = ticks % perDay / perSecond;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    std::string dayPart = days ? std::to_string(days) + "." : "";
    return (negative ? "-" : "") + dayPart + buffer +
           FormatFraction(std::chrono::nanoseconds((ticks % perSecond) * 100), digits);
}

inline DateTime::Duration ParseTimeSpan(std::string_view text) {
    auto fail = [&] { return JsonFieldError({}, "not a time span \"[d.]hh:mm:ss\": \"" + std::string(text) + "\""); };
    std::size_t at = 0;
    // Only the leading "-" signs the span; each component is unsigned.
    auto number = [&](int limit) {
        long long value = 0;
        if (at >= text.size() || text[at] < '0' || text[at] > '9') throw fail();
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
        if (ec != std::errc() || value > limit) throw fail();
        at = static_cast<std::size_t>(end - text.data());
        return value;
    };
    auto take = [&](char c) {
        if (at < text.size() && text[at] == c) return ++at, true;
        return false;
    };
    bool negative = take('-');
    long long first = number(10'675'199);
    long long days = 0, hours = first;
    if (take('.')) days = first, hours = number(23);
    if (hours > 23 || !take(':')) throw fail();
    long long minutes = number(59);
    if (!take(':')) throw fail();
    long long seconds = number(59);
    // At most 10675199 days of 864e9 ticks each: well inside 128 bits, checked against the 64 of a span.
    __int128 ticks = static_cast<__int128>(((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 10'000'000;
    if (take('.')) {
        std::size_t start = at;
        std::int64_t scale = 1'000'000;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10) {
            ticks += (text[at] - '0') * scale;
        }
        if (at == start) throw fail();
    }
    if (at != text.size()) throw fail();
    if (negative) ticks = -ticks;
    if (ticks > std::numeric_limits<std::int64_t>::max() || ticks < std::numeric_limits<std::int64_t>::min()) {
        throw JsonFieldError({}, "time span out of range: \"" + std::string(text) + "\"");
    }
    return DateTime::Duration(static_cast<std::int64_t>(ticks));
}

}  // namespace json_record
}  // namespace engine

#define SR_JSON_WRITE_FIELD(field) ::engine::json_record::WriteField(json, #field, record.field);
#define SR_JSON_READ_FIELD(field) ::engine::json_record::ReadField(json, #field, record.field);

#define SR_JSON_RECORD(Type, ...)                                                       \
    template <class Json, ::engine::json_record::EnableIfJson<Json> = 0>                \
    void to_json(Json& json, const Type& record) {                                      \
        json = Json::object();                                                          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SR_JSON_WRITE_FIELD, __VA_ARGS__))     \
    }                                                                                   \
    template <class Json, ::engine::json_record::EnableIfJson<Json> = 0>                \
    void from_json(const Json& json, Type& record) {                                    \
        ::engine::json_record::RequireObject(json);                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SR_JSON_READ_FIELD, __VA_ARGS__))      \
    }

#define SR_JSON_RECORD_DERIVED(Type, Base, ...)                                         \
    template <class Json, ::engine::json_record::EnableIfJson<Json> = 0>                \
    void to_json(Json& json, const Type& record) {                                      \
        to_json(json, static_cast<const Base&>(record));                                \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SR_JSON_WRITE_FIELD, __VA_ARGS__))     \
    }                                                                                   \
    template <class Json, ::engine::json_record::EnableIfJson<Json> = 0>                \
    void from_json(const Json& json, Type& record) {                                    \
        from_json(json, static_cast<Base&>(record));                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SR_JSON_READ_FIELD, __VA_ARGS__))      \
    }

namespace nlohmann {

// Integer-keyed dictionaries: a JSON object with the keys in decimal.
template <class K, class V, class C, class A>
    requires(std::is_integral_v<K> && !std::is_same_v<K, bool>)
struct adl_serializer<std::map<K, V, C, A>, void> {
    template <class Json>
    static void to_json(Json& json, const std::map<K, V, C, A>& map) {
        json = Json::object();
        for (const auto& [key, value] : map) json[std::to_string(key)] = value;
    }

    template <class Json>
    static void from_json(const Json& json, std::map<K, V, C, A>& map) {
        ::engine::json_record::RequireObject(json);
        std::map<K, V, C, A> result;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& text = it.key();
            K key{};
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
            if (ec != std::errc() || end != text.data() + text.size()) {
                throw ::engine::JsonFieldError({}, "key \"" + text + "\" is not an integer");
            }
            try {
                result.emplace(key, it.value().template get<V>());
            } catch (const std::exception& e) {
                throw ::engine::json_record::Describe(e).Within(text);
            }
        }
        map = std::move(result);
    }
};

// Date-times as DateTime::ToString writes them: "2024-05-01T08:30:00.2500000Z" for UTC values.
template <>
struct adl_serializer<::engine::DateTime, void> {
    template <class Json>
    static void to_json(Json& json, const ::engine::DateTime& time) {
        json = time.ToString();
    }

    template <class Json>
    static void from_json(const Json& json, ::engine::DateTime& time) {
        if (!json.is_string()) {
            throw ::engine::JsonFieldError({}, std::string("expected a date-time text, found ") + json.type_name());
        }
        time = ::engine::json_record::ParseDateTime(json.template get_ref<const std::string&>());
    }
};

// Time spans.
template <class Rep, class Period>
struct adl_serializer<std::chrono::duration<Rep, Period>, void> {
    using Duration = std::chrono::duration<Rep, Period>;

    template <class Json>
    static void to_json(Json& json, const Duration& span) {
        json = ::engine::json_record::FormatTimeSpan(std::chrono::floor<::engine::DateTime::Duration>(span),
                                                     ::engine::json_record::SubsecondDigits<Duration>());
    }

    template <class Json>
    static void from_json(const Json& json, Duration& span) {
        if (!json.is_string()) {
            throw ::engine::JsonFieldError({}, std::string("expected a time span text, found ") + json.type_name());
        }
        const std::string& text = json.template get_ref<const std::string&>();
        const ::engine::DateTime::Duration ticks = ::engine::json_record::ParseTimeSpan(text);
        // A type finer than a tick holds less time than the form can write.
        using Wide = std::chrono::duration<long double>;
        if (Wide(ticks) > Wide(Duration::max()) || Wide(ticks) < Wide(Duration::min())) {
            throw ::engine::JsonFieldError({}, "time span out of range: \"" + text + "\"");
        }
        span = std::chrono::floor<Duration>(ticks);
        // Rounding down to a coarser unit can step past the most negative span the form can write.
        if (Wide(span) < Wide(::engine::DateTime::Duration::min())) {
            throw ::engine::JsonFieldError({}, "time span out of range: \"" + text + "\"");
        }
    }
};

}  // namespace nlohmann
