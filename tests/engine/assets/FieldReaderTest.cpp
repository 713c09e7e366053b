/*
 * Reads JSON text into registered C++ types and checks the values, or the file, path and problem
 * of the ContentError thrown for bad input. SR_TYPE lists the fields of each type during static
 * initialisation, before a test reads one. ReadValue then matches JSON names to those fields,
 * going down into nested types, containers and held objects. The ReadContext carries the file name
 * and gives errors their path.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"

namespace {

enum class Tier { Low, Mid, High };

struct Gear {
    int ratio = 0;
    float torque = 0;
};

struct Sample {
    bool enabled = false;
    int count = 0;
    unsigned char small = 0;
    double weight = 0;
    std::string label;
    Tier tier = Tier::Low;
    std::vector<engine::Vector3> points;
    std::map<int, std::string> names;
    Gear gear;
    std::vector<Gear> gears;
    engine::Quaternion turn;
    engine::Color tint;
    engine::AnimationCurve curve;
};
// Sample is registered ahead of the Gear it contains, so the order of these two lines does not
// matter. Both only have to be registered before the first read.
const bool typesRegistered1 = [] {
    SR_TYPE(Sample, enabled, count, small, weight, label, tier, points, names, gear, gears, turn, tint, curve);
    SR_TYPE(Gear, ratio, torque);
    return true;
}();

struct SportSample : Gear {
    int boost = 0;
};
const bool typesRegistered2 = [] {
    SR_TYPE(SportSample, boost).Base<Gear>();
    return true;
}();

template <class T>
T Read(const char* text) {
    // Reading starts from a default-built value. Text that is not JSON at all would throw from the
    // parser here, before the reader sees it.
    T value;
    engine::ReadContext context("sample.json");
    engine::ReadValue(value, nlohmann::json::parse(text), context);
    return value;
}

TEST(FieldReader, ReadsEveryKindOfField) {
    const Sample s = Read<Sample>(R"({
        "enabled": true, "count": -3, "small": 200, "weight": 2.5, "label": "小车", "tier": 2,
        "points": [[1, 2, 3], {"y": 5}], "names": {"7": "seven", "-1": "minus"},
        "gear": {"ratio": 4}, "gears": [{"torque": 1.5}, {}],
        "turn": [0, 90, 0], "tint": "#FF000080",
        "curve": [[0, 0], {"time": 1, "value": 2, "inTangent": 0, "outTangent": 0}]
    })");
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.count, -3);
    // 200 fits an unsigned char; 300 is refused as out of range in the bad cases further down.
    EXPECT_EQ(s.small, 200);
    EXPECT_DOUBLE_EQ(s.weight, 2.5);
    EXPECT_EQ(s.label, "小车");
    EXPECT_EQ(s.tier, Tier::High);
    ASSERT_EQ(s.points.size(), 2u);
    EXPECT_EQ(s.points[0], engine::Vector3(1, 2, 3));
    // A vector may be an array of three numbers or an object. The object form names only y here,
    // so x and z stay 0.
    EXPECT_EQ(s.points[1], engine::Vector3(0, 5, 0));
    EXPECT_EQ(s.names, (std::map<int, std::string>{{-1, "minus"}, {7, "seven"}}));
    EXPECT_EQ(s.gear.ratio, 4);
    ASSERT_EQ(s.gears.size(), 2u);
    EXPECT_FLOAT_EQ(s.gears[0].torque, 1.5f);
    // The three numbers are angles in degrees: 90 about y turns forward into right.
    EXPECT_EQ(s.turn * engine::Vector3::forward(), engine::Vector3::right());
    EXPECT_NEAR(s.tint.r, 1.0f, 1e-6f);
    // The last two hex digits are alpha: 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(s.tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(s.curve.Evaluate(1), 2.0f);
}

TEST(FieldReader, InfiniteTangentsMakeASteppedCurve) {
    // The array form of a key is time, value, in tangent, out tangent. The infinite out tangent
    // holds the value 3 until the next key, so 0.5 gives 3 and not a blend with 2. At time 1 the
    // second key's own value applies.
    const Sample s = Read<Sample>(R"({"curve": [[0, 3, 0, "inf"], {"time": 1, "value": 2, "inTangent": "-inf"}]})");
    EXPECT_FLOAT_EQ(s.curve.Evaluate(0.5f), 3.0f);
    EXPECT_FLOAT_EQ(s.curve.Evaluate(1.0f), 2.0f);
}

TEST(FieldReader, ReadsFieldsOfRegisteredBase) {
    // ratio is registered only with Gear. Base<Gear>() is what lets the derived type accept it
    // beside its own boost.
    const SportSample s = Read<SportSample>(R"({"ratio": 3, "boost": 9})");
    EXPECT_EQ(s.ratio, 3);
    EXPECT_EQ(s.boost, 9);
}

TEST(FieldReader, BadValuesNameFileAndPath) {
    struct Case {
        const char* json;
        const char* path;
        const char* problem;
    };
    // Values are not converted to fit: 1.5 is no integer and 1 is no bool. Paths lead to the
    // innermost faulty element, so points[1][1] is the second number of the second point. A curve
    // key takes two or four elements, and three are refused.
    const Case cases[] = {
        {R"({"count": "many"})", "count", "expected an integer"},
        {R"({"count": 1.5})", "count", "expected an integer"},
        {R"({"small": 300})", "small", "out of range"},
        {R"({"enabled": 1})", "enabled", "expected true or false"},
        {R"({"points": [[1, 2, 3], [1, "x", 3]]})", "points[1][1]", "expected a number"},
        {R"({"points": [[1, 2]]})", "points[0]", "expected 3 numbers"},
        {R"({"gears": [{}, {"ratoi": 1}]})", "gears[1].ratoi", "Gear has no field \"ratoi\""},
        {R"({"names": {"seven": "7"}})", "names.seven", "not a number"},
        {R"({"tint": "#GG0000"})", "tint", "#RRGGBB"},
        {R"({"label": null})", "label", "expected a string"},
        {R"({"colour": 1})", "colour", "Sample has no field"},
        {R"({"curve": [[0, 1, "up", 0]]})", "curve[0][2]", "\"inf\""},
        {R"({"curve": [[0, 1, 0]]})", "curve[0]", "[time, value]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Read<Sample>(c.json);
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.file(), "sample.json");
            EXPECT_EQ(error.path(), c.path);
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
}

}  // namespace

namespace {

// Objects are held and destroyed through a pointer to this base, which needs the virtual
// destructor; it also makes the dynamic_casts in the test possible.
struct Feature {
    virtual ~Feature() = default;
    bool isActive = true;
};
struct Blur : Feature {
    float intensity = 0;
};
struct Bloom : Feature {
    int passes = 1;
};
// Registered but not derived from Feature, so its name is known and must still be refused in a
// list of features.
struct Unrelated {
    int x = 0;
};
const bool typesRegistered3 = [] {
    SR_TYPE(Feature, isActive);
    SR_TYPE(Blur, intensity).Base<Feature>();
    SR_TYPE(Bloom, passes).Base<Feature>();
    SR_TYPE(Unrelated, x);
    return true;
}();

struct Pipeline {
    std::vector<std::unique_ptr<Feature>> features;
};
const bool typesRegistered4 = [] {
    SR_TYPE(Pipeline, features);
    return true;
}();

TEST(FieldReader, HeldObjectsOfAnyRegisteredSubtype) {
    engine::ReadContext context("pipeline.json");
    Pipeline pipeline;
    // The "type" entry picks the class to create, and the other entries fill its fields, the
    // inherited isActive included. A null keeps its place in the list as an empty pointer.
    engine::ReadValue(pipeline, nlohmann::json::parse(R"({"features": [
        {"type": "Blur", "intensity": 0.5, "isActive": false}, {"type": "Bloom"}, null]})"), context);
    ASSERT_EQ(pipeline.features.size(), 3u);
    auto* blur = dynamic_cast<Blur*>(pipeline.features[0].get());
    ASSERT_NE(blur, nullptr);
    EXPECT_FLOAT_EQ(blur->intensity, 0.5f);
    EXPECT_FALSE(blur->isActive);
    EXPECT_NE(dynamic_cast<Bloom*>(pipeline.features[1].get()), nullptr);
    EXPECT_EQ(pipeline.features[2], nullptr);

    const std::pair<const char*, const char*> bad[] = {
        {R"({"features": [{"type": "Unrelated"}]})", "features[0].type"},
        {R"({"features": [{"type": "Nothing"}]})", "features[0].type"},
        {R"({"features": [{"intensity": 1}]})", "features[0]"},
        {R"({"features": [{"type": "Blur", "intensity": "high"}]})", "features[0].intensity"},
    };
    // A wrong type name is reported at the type entry, a missing one at the object itself.
    for (const auto& [json, path] : bad) {
        SCOPED_TRACE(json);
        try {
            // The same context serves every case, so a failed read must not leave its path behind:
            // the next error has to start at features again.
            engine::ReadValue(pipeline, nlohmann::json::parse(json), context);
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.path(), path);
        }
    }
}

}  // namespace
