/*
 * Converts records to JSON and back through the field lists given to the SR_JSON_RECORD macros,
 * and pins the exact text, since saved files depend on it. Values go through ordered_json, which
 * keeps insertion order, so a dump can be compared as one string. The tests cover field order,
 * defaults for missing members, range checks on numbers, error paths for nested members, and the
 * text forms of date-times and time spans.
 */
#include <gtest/gtest.h>

#include "engine/storage/JsonRecord.h"
#include "engine/platform/DateTime.h"

using engine::DateTime;
using engine::JsonFieldError;
using nlohmann::ordered_json;
using namespace std::chrono;

namespace records {

// The values are stored as numbers, so they are part of the saved form; the gap before Dead shows
// that the value is written and not the position.
enum class State { WaitForShow = 0, Show = 1, Dead = 4 };

// The defaults matter: a member missing from the JSON leaves its field as the initializer set it.
struct Row {
    int id = -1;
    std::string name = "none";
};
SR_JSON_RECORD(Row, id, name)

struct Save {
    int zeta = 1;  // declared first, so it is written first although it sorts last
    float ratio = 0.5f;
    bool flag = false;
    State state = State::WaitForShow;
    std::vector<int> owned;
    std::vector<Row> rows;
    std::map<int, int> counts;
    DateTime when{};
    seconds stay{0};
    Row single;
};
// The order of this list is the order of the output, and a field left out of it would be neither
// written nor read.
SR_JSON_RECORD(Save, zeta, ratio, flag, state, owned, rows, counts, when, stay, single)

struct WeightedRow : Row {
    double weight = 1;
};
// Names the base as well, so that id and name are carried along with weight.
SR_JSON_RECORD_DERIVED(WeightedRow, Row, weight)

bool operator==(const Row& a, const Row& b) { return a.id == b.id && a.name == b.name; }
// Compares each field of Save, so a new field must be added here too or the round-trip tests would
// not notice its loss.
bool operator==(const Save& a, const Save& b) {
    return a.zeta == b.zeta && a.ratio == b.ratio && a.flag == b.flag && a.state == b.state && a.owned == b.owned &&
           a.rows == b.rows && a.counts == b.counts && a.when == b.when && a.stay == b.stay && a.single == b.single;
}

}  // namespace records

namespace {

using records::Row;
using records::Save;
using records::State;

// Builds a UTC time; microseconds are added afterwards because they are finer than the
// constructor's last time argument.
DateTime At(int y, int m, int d, int hh, int mm, int ss, long long us = 0) {
    return DateTime(y, m, d, hh, mm, ss, 0, engine::DateTimeKind::Utc) + microseconds(us);
}

TEST(JsonRecordTest, WritesFieldsInDeclarationOrderWithTheStoredForms) {
    Save save;
    save.zeta = 7;
    save.flag = true;
    save.state = State::Dead;
    save.rows = {{1, "a"}, {2, "b"}};
    // Inserted out of order on purpose: std::map sorts by integer, so -5 is written before
    // 2040001, each key as text.
    save.counts = {{2040001, 3}, {-5, 1}};
    save.when = At(2024, 2, 29, 23, 59, 59, 250000);
    // 90061 s is 86400 + 3600 + 60 + 1, one day, one hour, one minute and one second, hence
    // "1.01:01:01".
    save.stay = seconds(90061);

    EXPECT_EQ(ordered_json(save).dump(),
              R"({"zeta":7,"ratio":0.5,"flag":true,"state":4,"owned":[],"rows":[{"id":1,"name":"a"},{"id":2,"name":"b"}],)"
              R"("counts":{"-5":1,"2040001":3},"when":"2024-02-29T23:59:59.2500000Z","stay":"1.01:01:01",)"
              R"("single":{"id":-1,"name":"none"}})");
    EXPECT_EQ(ordered_json::parse(ordered_json(save).dump()).get<Save>(), save);
}

TEST(JsonRecordTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // "retired" is no field of Save. The nested record is partial too: id becomes 3 while name
    // stays "none".
    Save loaded = ordered_json::parse(R"({"flag":true,"retired":12,"single":{"id":3}})").get<Save>();
    Save expected;
    expected.flag = true;
    expected.single.id = 3;
    EXPECT_EQ(loaded, expected);
}

TEST(JsonRecordTest, NumbersThatFitTheirFieldReadAsBefore) {
    // Fractions are cut toward zero, not rounded: 3.7 reads as 3 and -2.5 as -2. The integers used
    // are the two ends of the int range, which must still be accepted.
    Save loaded = ordered_json::parse(R"({"zeta":-2147483648,"state":4,"owned":[2147483647,3.7],"counts":{"1":-2.5}})")
                      .get<Save>();
    EXPECT_EQ(loaded.zeta, -2147483648);
    EXPECT_EQ(loaded.state, State::Dead);
    EXPECT_EQ(loaded.owned, (std::vector<int>{2147483647, 3}));
    EXPECT_EQ(loaded.counts.at(1), -2);
}

TEST(JsonRecordTest, ADerivedRecordWritesItsBaseFieldsFirst) {
    records::WeightedRow row;
    row.id = 4;
    row.weight = 2.5;
    EXPECT_EQ(ordered_json(row).dump(), R"({"id":4,"name":"none","weight":2.5})");
    // Members are found by name, so weight may come before the base's id in the text.
    auto back = ordered_json::parse(R"({"weight":0.25,"id":9})").get<records::WeightedRow>();
    EXPECT_EQ(back.id, 9);
    EXPECT_EQ(back.weight, 0.25);
}

TEST(JsonRecordTest, AMemberOfTheWrongShapeNamesItsPath) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message starts with the path to the member: a dot for a field or map key, brackets for
    // an array index, and no path when the root itself has the wrong shape. The list also covers
    // numbers just past a limit, such as 2147483648 for an int, and dates that are well formed but
    // leave the year range 1 to 9999 once their offset is applied.
    const Case cases[] = {
        {R"({"zeta":"7"})", "zeta: type must be number, but is string"},
        {R"({"rows":[{"id":1},{"id":"x"}]})", "rows[1].id: type must be number, but is string"},
        {R"({"rows":[{"id":1},[]]})", "rows[1]: expected an object, found array"},
        {R"({"counts":{"12":1,"x":2}})", "counts: key \"x\" is not an integer"},
        {R"({"counts":{"12":"many"}})", "counts.12: type must be number, but is string"},
        {R"({"counts":[[1,2]]})", "counts: expected an object, found array"},
        {R"({"when":"2024-13-01T00:00:00Z"})", "when: not an ISO 8601 date-time"},
        {R"({"when":"2024-01-01T00:00:00Zulu"})", "when: not an ISO 8601 date-time"},
        {R"({"when":12})", "when: expected a date-time text, found number"},
        {R"({"stay":"1:00"})", "stay: not a time span"},
        {R"({"single":{"name":false}})", "single.name: type must be string, but is boolean"},
        {R"([1,2])", "expected an object, found array"},
        {R"({"zeta":5000000000})", "zeta: the number 5000000000 is out of range"},
        {R"({"zeta":-5000000000})", "zeta: the number -5000000000 is out of range"},
        {R"({"zeta":18446744073709551615})", "zeta: the number 18446744073709551615 is out of range"},
        {R"({"zeta":1e30})", "zeta: the number 1e+30 is out of range"},
        {R"({"state":4294967296})", "state: the number 4294967296 is out of range"},
        {R"({"owned":[1,2,3e10]})", "owned[2]: the number 30000000000.0 is out of range"},
        {R"({"owned":["x",3e9]})", "owned[0]: type must be number, but is string"},
        {R"({"when":"0001-01-01T00:00:00+14:00"})", "when: not an ISO 8601 date-time"},
        {R"({"when":"9999-12-31T23:59:59-14:00"})", "when: not an ISO 8601 date-time"},
        {R"({"stay":"-1:-30:00"})", "stay: not a time span"},
        {R"({"stay":"01:+30:00"})", "stay: not a time span"},
        {R"({"stay":"10675199.23:59:59"})", "stay: time span out of range"},
        {R"({"counts":{"12":1,"13":-1e300}})", "counts.13: the number -1e+300 is out of range"},
        {R"({"rows":[{"id":2147483648}]})", "rows[0].id: the number 2147483648 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)ordered_json::parse(c.text).get<Save>();
            ADD_FAILURE() << "no error";
        } catch (const JsonFieldError& e) {
            // Just the start is compared, so a message may go on with further detail.
            EXPECT_TRUE(std::string_view(e.what()).starts_with(c.message)) << e.what();
        }
    }
}

TEST(JsonRecordTest, DateTimesKeepTheirKindAndSubSecondPrecision) {
    struct Case {
        DateTime time;
        const char* text;
    };
    // A tick is 100 ns, so seven digits are written. In the third case 999999 microseconds plus 9
    // ticks give .9999999, the last tick of year 9999. The 1969 case lies before the Unix epoch,
    // where a negative count must still split into a positive fraction. The first case has no Z
    // because its kind is not UTC.
    const Case cases[] = {
        {DateTime::MinValue(), "0001-01-01T00:00:00.0000000"},  // the minimum date-time of a new offer save
        {At(2024, 2, 29, 23, 59, 59, 250000), "2024-02-29T23:59:59.2500000Z"},
        {At(9999, 12, 31, 23, 59, 59, 999999) + DateTime::Duration(9), "9999-12-31T23:59:59.9999999Z"},
        {At(1969, 12, 31, 23, 59, 59, 1), "1969-12-31T23:59:59.0000010Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ordered_json(c.time).get<std::string>(), c.text);
        DateTime back = ordered_json(c.text).get<DateTime>();
        EXPECT_EQ(back, c.time);
        // Checked apart from the time, to show that the suffix, or its absence, restores the kind.
        EXPECT_EQ(back.Kind(), c.time.Kind());
    }
}

TEST(JsonRecordTest, DateTimesFromOtherWritersAreRead) {
    // Fractions may have fewer or more than seven digits. Nine digits are cut to whole ticks:
    // .123456789 becomes 123456 microseconds and 7 ticks, without rounding up to 8.
    const std::pair<const char*, DateTime> cases[] = {
        {"2024-05-01T08:30:00Z", At(2024, 5, 1, 8, 30, 0)},
        {"2024-05-01T08:30:00.25Z", At(2024, 5, 1, 8, 30, 0, 250000)},
        {"2024-05-01T08:30:00.123456789Z", At(2024, 5, 1, 8, 30, 0, 123456) + DateTime::Duration(7)},
    };
    for (const auto& [text, time] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ordered_json(text).get<DateTime>(), time);
    }
    // An offset names an instant; it comes back as that instant in local time.
    DateTime local = ordered_json("2024-05-01T16:30:00+08:00").get<DateTime>();
    EXPECT_EQ(local.Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), At(2024, 5, 1, 8, 30, 0));
}

TEST(JsonRecordTest, TimeSpansCoverTheWholeRangeOfTheForm) {
    using Ticks = DateTime::Duration;
    // The limits of a 64-bit tick count. The minimum is one tick larger in magnitude than the
    // maximum, so it cannot be read as a positive number and then negated.
    const std::pair<Ticks, const char*> cases[] = {
        {Ticks::max(), "10675199.02:48:05.4775807"},
        {Ticks::min(), "-10675199.02:48:05.4775808"},
        {days(200'000), "200000.00:00:00"},  // past what nanoseconds hold
    };
    for (const auto& [span, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ordered_json(text).get<Ticks>(), span);
        EXPECT_EQ(ordered_json(span).get<std::string>(), text);
    }
    // 200000 days are about 1.7e19 ns, past the 9.2e18 a 64-bit count holds, so the read must
    // throw and not wrap.
    EXPECT_THROW((void)ordered_json("200000.00:00:00").get<nanoseconds>(), JsonFieldError);
    EXPECT_THROW((void)ordered_json("-10675199.02:48:05.4775808").get<days>(), JsonFieldError);
}

TEST(JsonRecordTest, TimeSpansRoundTrip) {
    // The minus sign covers the whole span, not just the hours. The day part and the fraction are
    // left out when zero, and 500 ms is written as .5 without trailing zeros.
    const std::pair<milliseconds, const char*> cases[] = {
        {milliseconds(0), "00:00:00"},
        {days(7), "7.00:00:00"},
        {-(hours(1) + minutes(30) + milliseconds(500)), "-01:30:00.5"},
    };
    for (const auto& [span, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ordered_json(span).get<std::string>(), text);
        EXPECT_EQ(ordered_json(text).get<milliseconds>(), span);
    }
}

}  // namespace
