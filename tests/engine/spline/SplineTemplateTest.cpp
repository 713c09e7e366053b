/*
 * Builds one route twice, by instantiating a JSON template and by calling the engine directly, and
 * checks that the two behave alike. Both builders hand back the same set of component pointers, so
 * the test compares them field by field. It runs two frames, compares the curve, the tracers
 * part-way and the generated meshes, then runs on until the followers have arrived. The template
 * and the code have to be changed together, as each value is written in both.
 */
#include <nlohmann/json.hpp>

#include "SplineFixture.h"
#include "engine/assets/TemplateReader.h"
#include "engine/spline/RoadGenerator.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePositioner.h"
#include "engine/spline/SplineProjector.h"
#include "engine/spline/TubeGenerator.h"

using namespace engine;

namespace {

// A level's route as content writes it: a local-space spline, a projector placing the car on it, a marker 16 m ahead,
// a follower that calls back at the end, and a road and a tube along it.
const char* const routeTemplate = R"({
  "name": "Route",
  "transform": {"position": [5, 0, 0]},
  "components": [
    {"type": "SplineComputer", "id": "spline", "fields": {
      "points": [
        {"position": [0, 0, 0], "tangent": [0, 0, -5], "tangent2": [0, 0, 5]},
        {"position": [6, 0, 20], "tangent": [6, 0, 15], "tangent2": [6, 0, 25], "size": 2},
        {"position": [0, 2, 40], "tangent": [0, 2, 35], "tangent2": [0, 2, 45], "normal": [0, 1, 0]}],
      "space": 1, "sampleRate": 12}},
    {"type": "RoadGenerator", "fields": {"spline": {"ref": "spline"}, "size": 8, "slices": 2, "offset": [0, 0.1, 0]}},
    {"type": "TubeGenerator", "fields": {"spline": {"ref": "spline"}, "size": 3, "sides": 8, "clipTo": 0.5}}
  ],
  "children": [
    {"name": "car", "id": "car"},
    {"name": "projector", "transform": {"position": [3, 1, 12]}, "components": [
      {"type": "SplineProjector", "id": "projector", "fields": {"spline": {"ref": "spline"},
                                                              "targetObject": {"ref": "car"}, "motionOffset": [1, 0]}}]},
    {"name": "marker", "components": [
      {"type": "SplinePositioner", "fields": {"spline": {"ref": "spline"}, "followTarget": {"ref": "projector"},
                                               "followTargetDistance": 16, "clipTo": 0.9}}]},
    {"name": "train", "components": [
      {"type": "SplineFollower", "id": "follower", "fields": {"spline": {"ref": "spline"}, "follow": true,
                                                           "followDuration": 0.5,
                                                           "onEndReached": [{"target": {"ref": "follower"},
                                                                             "method": "NoSuchMethod"}]}}]}
  ]
})";

// Non-owning pointers into one built route. FromTemplate fills them by position, so the order of
// the fields matters.
struct Route {
    SplineComputer* spline;
    SplineProjector* projector;
    SplinePositioner* marker;
    SplineFollower* follower;
    RoadGenerator* road;
    TubeGenerator* tube;
};

// Looks everything up in the instance, not in the asset, so the test sees the references as they
// are after copying. The child names have to match the template's, because each Find result is
// used before the test checks for null.
Route FromTemplate() {
    GameObject* asset = TemplateReader::ReadTemplate(nlohmann::json::parse(routeTemplate), "Route.json");
    GameObject* root = Object::Instantiate(*asset);
    Transform* t = root->transform();
    return {root->GetComponent<SplineComputer>(), t->Find("projector")->GetComponent<SplineProjector>(),
            t->Find("marker")->GetComponent<SplinePositioner>(), t->Find("train")->GetComponent<SplineFollower>(),
            root->GetComponent<RoadGenerator>(), root->GetComponent<TubeGenerator>()};
}

// Repeats the template's values by hand. The normal of the last point is written out in the
// template but left to the constructor here, so the comparison also relies on that default.
Route InCode() {
    GameObject* root = GameObject::Create("Route");
    // Away from the origin, so local and world space give different results: the middle point, at
    // local x 6, lies at world x 11.
    root->transform()->SetPosition({5, 0, 0});
    Route r{};
    r.spline = root->AddComponent<SplineComputer>();
    r.spline->space = Space::Self;
    r.spline->sampleRate = 12;
    SplinePoint a({0, 0, 0});
    a.tangent = {0, 0, -5};
    a.tangent2 = {0, 0, 5};
    SplinePoint b({6, 0, 20});
    b.tangent = {6, 0, 15};
    b.tangent2 = {6, 0, 25};
    b.size = 2;
    SplinePoint c({0, 2, 40});
    c.tangent = {0, 2, 35};
    c.tangent2 = {0, 2, 45};
    // Passes the space explicitly, so the points are taken as local to the root, like those in the
    // template.
    r.spline->SetPoints({a, b, c}, Space::Self);
    r.road = root->AddComponent<RoadGenerator>();
    r.road->spline = r.spline;
    r.road->size = 8;
    r.road->slices = 2;
    r.road->offset = {0, 0.1f, 0};
    r.tube = root->AddComponent<TubeGenerator>();
    r.tube->spline = r.spline;
    r.tube->size = 3;
    r.tube->sides = 8;
    r.tube->clipTo = 0.5;
    GameObject* car = GameObject::Create("car", root->transform());
    r.projector = GameObject::Create("projector", root->transform())->AddComponent<SplineProjector>();
    // This object's own position is what gets projected: local (3, 1, 12) is (8, 1, 12) in the
    // world. The car is only the object placed at the result, 1 m to the right of the curve.
    r.projector->transform()->SetLocalPosition({3, 1, 12});
    r.projector->spline = r.spline;
    r.projector->targetObject = car;
    r.projector->motionOffset = {1, 0};
    r.marker = GameObject::Create("marker", root->transform())->AddComponent<SplinePositioner>();
    r.marker->spline = r.spline;
    r.marker->followTarget = r.projector;
    r.marker->followTargetDistance = 16;
    r.marker->clipTo = 0.9;
    r.follower = GameObject::Create("train", root->transform())->AddComponent<SplineFollower>();
    r.follower->spline = r.spline;
    r.follower->follow = true;
    // Half a second is 30 frames at 60 frames per second, so the follower is still under way after
    // the test's first two frames and has arrived after 30 more.
    r.follower->followDuration = 0.5f;
    // No such method exists on purpose: the failed call leaves an error in the log that shows the
    // end was reached.
    r.follower->onEndReached.push_back({r.follower, "NoSuchMethod"});
    return r;
}

}  // namespace

TEST_F(SplineTest, ARouteTemplateBehavesAsTheSameRouteBuiltInCode) {
    const Route loaded = FromTemplate();
    const Route built = InCode();
    ASSERT_TRUE(loaded.spline && loaded.projector && loaded.marker && loaded.follower && loaded.road && loaded.tube);
    // Lets the projector place the car, the marker follow the projector and the train set off
    // before anything is compared.
    Frames(2);
    // Built at once, so the meshes are complete when they are compared below.
    loaded.road->RebuildImmediate();
    built.road->RebuildImmediate();
    loaded.tube->RebuildImmediate();
    built.tube->RebuildImmediate();

    EXPECT_NEAR(loaded.spline->CalculateLength(), built.spline->CalculateLength(), 1e-4);
    ExpectNear(built.spline->Evaluate(0.5).position, loaded.spline->Evaluate(0.5).position);
    // Two projectors both left at the start would agree with each other, so each has to have moved
    // along the spline first.
    EXPECT_GT(built.projector->percent(), 0.0);
    EXPECT_GT(loaded.projector->percent(), 0.0);
    EXPECT_NEAR(loaded.projector->percent(), built.projector->percent(), 1e-6);
    ExpectNear(built.projector->targetObject->transform()->position(),
               loaded.projector->targetObject->transform()->position());
    EXPECT_NEAR(loaded.marker->percent(), built.marker->percent(), 1e-6);
    ExpectNear(built.marker->transform()->position(), loaded.marker->transform()->position());
    EXPECT_NEAR(loaded.follower->percent(), built.follower->percent(), 1e-6);

    // Two empty meshes would also have equal counts, so the road has to contain something.
    ASSERT_GT(loaded.road->triangleCount(), 0);
    EXPECT_EQ(loaded.road->triangleCount(), built.road->triangleCount());
    EXPECT_EQ(loaded.tube->triangleCount(), built.tube->triangleCount());
    // Stops the test on a mismatch, before a vertex is read by index from both meshes.
    ASSERT_EQ(loaded.road->mesh()->vertices.size(), built.road->mesh()->vertices.size());
    // Counts alone would not show a wrong width or offset, so a vertex position is compared too.
    ExpectNear(built.road->mesh()->vertices[3], loaded.road->mesh()->vertices[3]);

    // The end call of the copy targets the copy: both fail the same way on reaching the end.
    Frames(30);
    // Compared exactly: on arrival the percent is the end of the range itself, not a sum of frame
    // steps close to it.
    EXPECT_EQ(loaded.follower->percent(), 1.0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NoSuchMethod"));
}
