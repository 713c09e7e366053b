/*
 * Checks the TotalExtend helpers that need neither stored data nor a scene: colour text, angles,
 * time and size conversions, calendar days, container edits and the switch chain. Tables of inputs
 * with expected results drive the parsing and formatting tests and stream the input, so a failing
 * row can be identified. Each test builds its own values, so they can run in any order.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Color32.h"
#include "game/frame/utilities/TotalExtend.h"

using engine::Color;
using engine::Color32;
using engine::DateTime;
using engine::Vector3;

namespace {

// Six digits imply full alpha and eight carry it last, so a trailing 80 becomes 128. Markers may
// be stacked, as in "#0x". Three or seven digits are refused. "+F0000" and "FF 000" have the right
// length, so each character must be checked as a hex digit; a lenient number parser could accept a
// sign.
TEST(TotalExtendColours, HexToColorAcceptsSixOrEightDigitsAfterMarkers) {
    struct Case { const char* hex; bool ok; Color32 expected; };
    for (const Case c : {Case{"#FF000080", true, {255, 0, 0, 128}}, Case{"0x00ff7f", true, {0, 255, 127, 255}},
                         Case{"#0x1A2B3C", true, {26, 43, 60, 255}}, Case{"0xFFF", false, {}}, Case{"", false, {}},
                         Case{"#FF00001", false, {}}, Case{"#GG0000", false, {}}, Case{"#+F0000", false, {}},
                         Case{"#FF 000", false, {}}}) {
        // An unusual starting colour makes even a partial write on failure visible.
        Color color(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_EQ(TotalExtend::HexToColor(c.hex, color), c.ok) << c.hex;
        if (c.ok) {
            EXPECT_EQ(Color32(color), c.expected) << c.hex;
            EXPECT_EQ(Color32(TotalExtend::HexToColor(c.hex)), c.expected) << c.hex;
        } else {
            EXPECT_EQ(color, Color(0.1f, 0.2f, 0.3f, 0.4f)) << "left untouched: " << c.hex;
            EXPECT_THROW(TotalExtend::HexToColor(c.hex), std::invalid_argument) << c.hex;
        }
    }
    // A default string_view has a null data pointer, unlike "", so the length must be checked
    // before any character is read.
    EXPECT_FALSE(TotalExtend::HexToColor(std::string_view(), *std::make_unique<Color>()));
}

// Channels are scaled by 255 and rounded: 0.5 gives 127.5 and then 128, which is 80 in hex, and
// 0.25 gives 63.75 and then 64, which is 40. The alpha of 0 leaves no trace in the text, and
// lower-case input comes back in upper case.
TEST(TotalExtendColours, ToHexRoundsChannelsAndDropsAlpha) {
    EXPECT_EQ(TotalExtend::ToHex(Color(0.5f, 0.25f, 1, 0)), "#8040FF");
    EXPECT_EQ(TotalExtend::ToHex(Color::Lerp(Color::red(), Color::green(), 0.5f)), "#808000");
    EXPECT_EQ(TotalExtend::ToHex(TotalExtend::HexToColor("#1a2b3c")), "#1A2B3C");
    EXPECT_EQ(TotalExtend::Color_White_alpha_0(), Color(1, 1, 1, 0));
}

// Reversing the axis flips the sign, while opposite vectors give +180. In the plane case the
// heights -3 and 1 are 4 apart, and the normal of length 2 doubles that to 8.
TEST(TotalExtendGeometry, SignedAngleAndPlaneDistance) {
    EXPECT_NEAR(TotalExtend::AngleSignedTo(Vector3::right(), Vector3::forward(), Vector3::up()), -90, 1e-4);
    EXPECT_NEAR(TotalExtend::AngleSignedTo(Vector3::right(), Vector3::forward(), Vector3::down()), 90, 1e-4);
    EXPECT_NEAR(TotalExtend::AngleSignedTo(Vector3::right(), Vector3::left(), Vector3::up()), 180, 1e-4);
    // The normal is not normalised: its length scales the distance.
    EXPECT_FLOAT_EQ(TotalExtend::PointToPlaneDistance({0, -3, 0}, {0, 2, 0}, {5, 1, 5}), 8);
    EXPECT_EQ(TotalExtend::ToQuaternion({0, 90, 0}) * Vector3::forward(), Vector3::right());
}

// The triple is 60000 + 2000 + 3 milliseconds; the seconds form drops the last part. Lists of two
// or four entries are answered with -1 instead of being read in part.
TEST(TotalExtendNumbers, MinuteSecondMillisecondTriples) {
    EXPECT_EQ(TotalExtend::ToMS(std::vector<int>{1, 2, 3}), 62003);
    EXPECT_EQ(TotalExtend::ToS(std::vector<int>{1, 2, 3}), 62);
    EXPECT_EQ(TotalExtend::ToMS(std::vector<int>{1, 2}), -1);
    EXPECT_EQ(TotalExtend::ToS(std::vector<int>{1, 2, 3, 4}), -1);
}

TEST(TotalExtendNumbers, ByteSizesAsText) {
    struct Case { std::int64_t bytes; const char* text; };
    // The unit steps up at each full 1024, judged before rounding, so 1048575 stays in KB. Exact
    // short quotients print short, as 1536 / 1024 = 1.5, while a rounded one keeps three decimals:
    // 1126 / 1024 is 1.0996 and prints as 1.100.
    for (const Case c : {Case{0, "0 B"}, Case{1023, "1023 B"}, Case{1024, "1 KB"}, Case{1536, "1.5 KB"},
                         Case{1500, "1.465 KB"}, Case{1126, "1.100 KB"}, Case{1048575, "1023.999 KB"},
                         Case{1048576, "1 MB"}, Case{1572864, "1.5 MB"}, Case{5000000, "4.768 MB"}}) {
        EXPECT_EQ(TotalExtend::AutoConvertB(c.bytes), c.text) << c.bytes;
    }
    EXPECT_FLOAT_EQ(TotalExtend::ToMBFloat(5000000), 4.768f);
    // An exact half rounds to the even neighbour.
    EXPECT_EQ(TotalExtend::ToKB(1088), "1.062 KB");
    // 1216 / 1024 is 1.1875 and goes up to the even 8, whereas 1.0625 above goes down to the even
    // 2.
    EXPECT_EQ(TotalExtend::ToKB(1216), "1.188 KB");
    EXPECT_EQ(TotalExtend::ToMBString(65536), "0.062 MB");
}

// The first argument must fall on a later date, by any number of days: two minutes across midnight
// are enough, and so are 365 days. The year has to count before the day of the year, since 1
// January 2025 is later than 2 January 2024 and 1 March 2024 is earlier than 1 January 2025.
TEST(TotalExtendDays, OneDayBiggerComparesCalendarDays) {
    const DateTime lateEvening(2024, 12, 31, 23, 59, 0, 0);
    EXPECT_TRUE(TotalExtend::IsOneDayBigger(DateTime(2025, 1, 1, 0, 1, 0, 0), lateEvening));
    EXPECT_TRUE(TotalExtend::IsOneDayBigger(DateTime(2025, 1, 1), DateTime(2024, 1, 2)));
    EXPECT_FALSE(TotalExtend::IsOneDayBigger(DateTime(2024, 12, 31, 0, 0, 1, 0), lateEvening));
    EXPECT_FALSE(TotalExtend::IsOneDayBigger(DateTime(2024, 3, 1), DateTime(2025, 1, 1)));
}

TEST(TotalExtendCollections, AddHelpersAndSwitch) {
    std::vector<int> list{1, 2};
    TotalExtend::AddNoRepeat(list, 2);
    TotalExtend::AddNoRepeat(list, 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    // Comparing addresses proves that the same list is returned for chaining, not a copy.
    EXPECT_EQ(&TotalExtend::LinqAdd(list, 4), &list);
    EXPECT_EQ(list.back(), 4);
    EXPECT_TRUE(TotalExtend::LinqClear(list).empty());

    std::map<std::string, int> dic{{"a", 1}};
    // An existing key is overwritten; a plain map insert would have kept the 1.
    TotalExtend::AddOrSet(dic, std::string("a"), 5);
    TotalExtend::AddOrSet(dic, std::string("b"), 6);
    EXPECT_EQ(dic, (std::map<std::string, int>{{"a", 5}, {"b", 6}}));

    // The trace records which handlers ran and in what order. 3 passes the predicate, so its
    // default stays silent; 4 does not equal 3, so the default runs; the last chain matches "x"
    // and has an empty default.
    std::string trace;
    TotalExtend::SwitchCase(3, [](const int& v) { return v > 2; }, [&](const int&) { trace += "big"; })
        .Execute(false, [&](const int&) { trace += "default"; });
    TotalExtend::SwitchCase(4, 3, [&](const int&) { trace += "three"; })
        .Execute(false, [&](const int&) { trace += "+default"; });
    TotalExtend::SwitchCase(std::string("x")).Case("x", [&](const std::string&) { trace += "+x"; }).Execute({}, false);
    EXPECT_EQ(trace, "big+default+x");
}

TEST(TotalExtendText, NullOrEmpty) {
    // The cast selects the pointer overload, which must accept null without reading through it.
    EXPECT_TRUE(TotalExtend::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(TotalExtend::IsNullOrEmpty(""));
    EXPECT_TRUE(TotalExtend::IsNullOrEmpty(std::string()));
    EXPECT_FALSE(TotalExtend::IsNullOrEmpty(" "));
}

}  // namespace
