/*
 * Checks the order in which matching cases run in a chained switch, with a letter per branch
 * written to a trace. The letters show which branches ran and in what order.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/frame/utilities/LinqSwitchCase.h"

namespace {

std::string Switch(int value, bool isGoThrough) {
    std::string trace;
    LinqSwitchCase<int>(value)
        .Case([](const int& v) { return v % 2 == 1; }, [&](const int&) { trace += "A"; })
        .Case(3, [&](const int&) { trace += "B"; })
        .Execute([&](const int&) { trace += "D"; }, isGoThrough);
    return trace;
}

TEST(LinqSwitchCase, FirstMatchWinsUnlessFallingThrough) {
    EXPECT_EQ(Switch(3, false), "A");
    EXPECT_EQ(Switch(3, true), "ABD");
    // Falling through does not run a case that fails its own test: 5 is odd, so A runs, but it is
    // not 3, so B is left out.
    EXPECT_EQ(Switch(5, true), "AD");
    EXPECT_EQ(Switch(4, false), "D");
    EXPECT_EQ(Switch(4, true), "D");
}

TEST(LinqSwitchCase, BoolFirstFormRunsTheSameWayAndDefaultMayBeMissing) {
    std::string trace;
    LinqSwitchCase<std::string> sw("zh");
    sw.Case("en", [&](const std::string&) { trace += "en"; }).Case("zh", [&](const std::string& v) { trace += v; });
    sw.Execute(false, [&](const std::string&) { trace += "-default"; });
    EXPECT_EQ(trace, "zh");
    // An empty default is allowed: "fr" matches nothing, and the trace stays as it was.
    LinqSwitchCase<std::string>("fr").Case("en", [&](const std::string&) { trace += "en"; }).Execute({}, false);
    EXPECT_EQ(trace, "zh");
}

}  // namespace
