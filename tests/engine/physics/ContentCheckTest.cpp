/*
 * Checks that reading a template rejects component values that cannot work, and that the error
 * names the file, the path of the field and the problem. A table of JSON texts, some built by a
 * helper that fills in a car, is read entry by entry, and each must throw a ContentError. A second
 * test reads a valid template to show that the checks do not refuse default values or a wheel deep
 * below its body.
 */
#include "PhysicsFixture.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/TemplateReader.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
namespace {

using ContentCheckTest = PhysicsTest;

// A car template: a body with a shell, and a wheel under it whose fields the case fills in.
std::string Car(const std::string& bodyFields, const std::string& wheelFields) {
    // Each argument is pasted between the braces of a fields object, so it holds bare "name":
    // value pairs, and an empty string leaves that component at its defaults.
    return R"({"name": "Car", "components": [{"type": "Rigidbody", "fields": {)" + bodyFields +
           R"(}}, {"type": "BoxCollider"}], "children": [{"name": "Wheel", "components": [{"type": "WheelCollider", "fields": {)" +
           wheelFields + "}}]}]}";
}

TEST_F(ContentCheckTest, ValuesThatCannotWorkNameTheirField) {
    struct Case {
        std::string json;
        const char* path;
        const char* problem;
    };
    // Paths count components and children from 0, so the wheel in a car is
    // children[0].components[0]. Each entry holds a single fault: the car's wheels have a
    // Rigidbody above them, and the joint has one beside it, which makes the joint components[1].
    // A wheel without a body is a fault of the component as a whole, so that path stops before any
    // field.
    const Case cases[] = {
        {Car(R"("mass": 0)", ""), "components[0].fields.mass", "mass must be above 0"},
        {Car(R"("mass": -5)", ""), "components[0].fields.mass", "mass must be above 0"},
        {Car(R"("drag": -0.1)", ""), "components[0].fields.drag", "must not be negative"},
        {Car("", R"("radius": 0)"), "children[0].components[0].fields.radius", "radius must be above 0"},
        {Car("", R"("suspensionDistance": -0.2)"), "children[0].components[0].fields.suspensionDistance",
         "must not be negative"},
        {Car("", R"("suspensionSpring": {"targetPosition": 1.5})"),
         "children[0].components[0].fields.suspensionSpring.targetPosition", "between 0 and 1"},
        {R"({"children": [{"components": [{"type": "WheelCollider"}]}]})", "children[0].components[0]",
         "needs a Rigidbody on its object or above it"},
        {R"({"components": [{"type": "BoxCollider", "fields": {"size": [2, 0, 2]}}]})",
         "components[0].fields.size", "every side must be above 0"},
        {R"({"components": [{"type": "SphereCollider", "fields": {"radius": -1}}]})",
         "components[0].fields.radius", "must be above 0"},
        {R"({"components": [{"type": "CapsuleCollider", "fields": {"direction": 3}}]})",
         "components[0].fields.direction", "must be 0 (x), 1 (y) or 2 (z)"},
        {R"({"components": [{"type": "Rigidbody"}, {"type": "FixedJoint", "fields": {"breakForce": -1}}]})",
         "components[1].fields.breakForce", "must not be negative"},
    };
    for (const Case& c : cases) {
        // Adds the JSON to any failure message, since all cases share the same checks.
        SCOPED_TRACE(c.json);
        try {
            // If the read wrongly succeeds, the template is destroyed at once so it cannot linger
            // into the next case, and the line after it records the failure.
            Object::DestroyImmediate(TemplateReader::ReadTemplate(nlohmann::json::parse(c.json), "car.json"));
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file(), "car.json");
            EXPECT_EQ(error.path(), c.path);
            // Only a part of the message is compared, so its wording around the problem may change
            // freely.
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
}

TEST_F(ContentCheckTest, AWheelMayHangBelowItsBodyAndTheDefaultsPass) {
    // The body is two levels up, on an object the template leaves inactive.
    const std::string json = R"({"name": "Car", "active": false, "components": [{"type": "Rigidbody"}],
        "children": [{"name": "Axle", "children": [{"name": "Wheel", "components": [{"type": "WheelCollider"},
        {"type": "SphereCollider"}, {"type": "CapsuleCollider"}]}]}]})";
    // The wheel's search for a body has to pass the empty Axle and accept a Rigidbody on an
    // inactive object. A ContentError thrown here would fail the test.
    GameObject* car = TemplateReader::ReadTemplate(nlohmann::json::parse(json), "car.json");
    ASSERT_NE(car, nullptr);
    Object::DestroyImmediate(car);
}

}  // namespace
}  // namespace engine
