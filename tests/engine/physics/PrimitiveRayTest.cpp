/*
 * Casts rays at a box, a sphere and a capsule and compares each hit with a point, normal and
 * distance worked out by hand. Each test hands ExpectExactHits a function that adds its collider
 * and a table of rays, and the table is run on a standalone collider and again on one with a
 * Rigidbody. No physics step is run in between, so the queries themselves have to pick up the new
 * colliders. A ray that starts inside a shape is expected to miss it.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"

namespace engine {
namespace {

using PrimitiveRayTest = PhysicsTest;

// A ray in the shape's own frame and what it must meet there: the exact entry point and outward normal.
struct LocalRay {
    const char* what;
    // Both are relative to the shape's centre, not to its object's origin. The direction may have
    // any length but zero, since it is normalized before use.
    Vector3 from, direction;
    float maxDistance;
    bool hits;
    // Not read when `hits` is false, so the misses leave them empty.
    Vector3 point, normal;
};

// Where each shape's collider stands off its object.
constexpr Vector3 kCenter(0.5f, -0.25f, 1);

// The shape's object stands at `position`, turned by `rotation`: on a standalone collider, and on a body's
// child (a compound child in Bullet), each ray must give the exact hit. Points far along a ray are as near as
// floats at that distance from the origin allow.
void ExpectExactHits(const std::function<Collider*(GameObject*)>& add, const std::vector<LocalRay>& rays) {
    const Vector3 position(10, 2, -4);
    const Quaternion rotation = Quaternion::Euler(20, 35, -10);
    for (bool onBody : {false, true}) {
        GameObject* go = GameObject::Create(onBody ? "body" : "standalone");
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
        // The function must put the collider's centre at kCenter, or every expected point is off
        // by the difference.
        Collider* collider = add(go);
        if (onBody) go->AddComponent<Rigidbody>()->useGravity = false;
        // Shape frame to world: the centre's offset is added before the turn, because the
        // collider's centre turns with its object. Directions and normals take the rotation alone.
        auto world = [&](Vector3 local) { return position + rotation * (kCenter + local); };
        for (const LocalRay& ray : rays) {
            SCOPED_TRACE(testing::Message() << ray.what << (onBody ? " on a body" : " standalone"));
            // At unit length, maxDistance counts metres even for a direction such as (1, -1, -1).
            const Vector3 direction = ray.direction.normalized();
            RaycastHit hit;
            const bool found = Physics::Raycast(world(ray.from), rotation * direction, hit, ray.maxDistance);
            // Ends the function on a mismatch, as `hit` has nothing to compare after an unexpected
            // miss. ASSERT_EQ needs the function to return void.
            ASSERT_EQ(ray.hits, found);
            if (!found) continue;
            EXPECT_EQ(collider, hit.collider);
            // Turning and moving keep lengths, so the distance in the shape's frame is also the
            // one in the world.
            const float distance = (ray.point - ray.from).magnitude();
            // A hit 4 m away may be off by 0.00014 m, one 298.5 m away by about 0.003 m.
            const float tolerance = 1e-5f * (10 + distance);
            ExpectNear(world(ray.point), hit.point, tolerance);
            ExpectNear(rotation * ray.normal, hit.normal);
            EXPECT_NEAR(distance, hit.distance, tolerance);
        }
        // The next pass uses the same pose, so a collider left here could be hit in place of the
        // new one.
        GameObject::DestroyImmediate(go);
    }
}

constexpr float kFar = 100.0f;
const float kRoot2 = std::sqrt(2.0f);

// The slanting ray to the top face drops 2.5 m from y = 3 to 0.5 and drifts 0.3 * 2.5 = 0.75 along
// x. The one across a corner travels 2 m on each axis and enters 0.01 m inside two edges, while
// the one past the side edge is at z = 2.03 when it reaches x = -1, just beyond the half extent of
// 2. The face 4 m away brackets the range: 3.99 misses and 4.01 hits.
TEST_F(PrimitiveRayTest, ABoxIsMetOnItsFacesAndMissedJustPastItsEdges) {
    // Half extents 1, 0.5, 2.
    ExpectExactHits(
        [](GameObject* go) {
            auto* box = go->AddComponent<BoxCollider>();
            box->size = {2, 1, 4};
            box->center = kCenter;
            return box;
        },
        {
            {"face", {-5, 0.2f, 0.3f}, {1, 0, 0}, kFar, true, {-1, 0.2f, 0.3f}, {-1, 0, 0}},
            {"top face, slanting", {0, 3, -1}, {0.3f, -1, 0}, kFar, true, {0.75f, 0.5f, -1}, {0, 1, 0}},
            {"far face", {0, 0, 9}, {0, 0, -1}, kFar, true, {0, 0, 2}, {0, 0, 1}},
            {"a hair inside an edge", {-5, 0.499f, 1.999f}, {1, 0, 0}, kFar, true, {-1, 0.499f, 1.999f}, {-1, 0, 0}},
            {"across a corner", {-3, 2.49f, 3.99f}, {1, -1, -1}, kFar, true, {-1, 0.49f, 1.99f}, {-1, 0, 0}},
            {"a hair over the top, along it", {-5, 0.502f, 0}, {1, 0, 0}, kFar, false, {}, {}},
            {"a hair past a side edge, slanting", {-3, 0, 0.03f}, {1, 0, 1}, kFar, false, {}, {}},
            {"above, along the top", {0, 0.6f, -5}, {0, 0, 1}, kFar, false, {}, {}},
            {"short of the face", {-5, 0, 0}, {1, 0, 0}, 3.99f, false, {}, {}},
            {"just reaching the face", {-5, 0, 0}, {1, 0, 0}, 4.01f, true, {-1, 0, 0}, {-1, 0, 0}},
            {"away from it", {-5, 0, 0}, {-1, 0, 0}, kFar, false, {}, {}},
            {"from inside", {0.5f, 0, 0}, {1, 0, 0}, kFar, false, {}, {}},
            {"from inside, slanting", {-0.9f, 0.4f, -1.9f}, {-1, 1, -1}, kFar, false, {}, {}},
        });
}

// Off centre at y = 1.2 the entry is at z = -sqrt(1.5² - 1.2²) = -0.9, and dividing that point by
// the radius gives the normal (0, 0.8, -0.6). The slanting ray aims at the centre, so it enters at
// 1.5 / sqrt(2) on both axes.
TEST_F(PrimitiveRayTest, ASphereIsMetWhereTheRayFirstReachesItsRadius) {
    const float r = 1.5f;
    ExpectExactHits(
        [r](GameObject* go) {
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->radius = r;
            sphere->center = kCenter;
            return sphere;
        },
        {
            {"through the centre", {0, 0, -5}, {0, 0, 1}, kFar, true, {0, 0, -r}, {0, 0, -1}},
            {"off centre", {0, 1.2f, -5}, {0, 0, 1}, kFar, true, {0, 1.2f, -0.9f}, {0, 0.8f, -0.6f}},
            {"slanting", {-4, 4, 0}, {1, -1, 0}, kFar, true, {-r / kRoot2, r / kRoot2, 0}, {-1 / kRoot2, 1 / kRoot2, 0}},
            {"a hair past its edge", {0, 1.502f, -5}, {0, 0, 1}, kFar, false, {}, {}},
            {"short of it", {0, 0, -5}, {0, 0, 1}, 3.49f, false, {}, {}},
            {"behind", {0, 0, -5}, {0, 0, -1}, kFar, false, {}, {}},
            {"from inside", {0.5f, 0.5f, 0}, {0, 0, 1}, kFar, false, {}, {}},
            {"from far off", {0, 0, -300}, {0, 0, 1}, Physics::Infinity, true, {0, 0, -r}, {0, 0, -1}},
        });
}

// Beside the axis at y = 0.3 the cap is met sqrt(0.5² - 0.3²) = 0.4 past its centre, at x = 1.4,
// with normal (0.4, 0.3) / 0.5 = (0.8, 0.6). The ray slanting past the side aims at the cap's
// centre (1, 0, 0); it is still at x = 1.5 when it comes down to y = 0.5, beyond the straight
// part, so only the cap can stop it.
TEST_F(PrimitiveRayTest, ACapsuleIsMetOnItsSideOrOnTheNearerCap) {
    // Along x, radius 0.5, the caps' centres at x = -1 and 1.
    ExpectExactHits(
        [](GameObject* go) {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->direction = 0;
            capsule->radius = 0.5f;
            // The height includes both caps: 3 - 2 * 0.5 leaves a straight part 2 m long.
            capsule->height = 3;
            capsule->center = kCenter;
            return capsule;
        },
        {
            {"side", {0, 3, 0}, {0, -1, 0}, kFar, true, {0, 0.5f, 0}, {0, 1, 0}},
            {"side, slanting", {0.6f, 0, 3}, {-0.2f, 0, -1}, kFar, true, {0.1f, 0, 0.5f}, {0, 0, 1}},
            {"side, at the end of the straight part", {0.99f, 0, -3}, {0, 0, 1}, kFar, true, {0.99f, 0, -0.5f}, {0, 0, -1}},
            {"cap, along the axis", {3, 0, 0}, {-1, 0, 0}, kFar, true, {1.5f, 0, 0}, {1, 0, 0}},
            {"cap, beside the axis", {3, 0.3f, 0}, {-1, 0, 0}, kFar, true, {1.4f, 0.3f, 0}, {0.8f, 0.6f, 0}},
            {"cap, from across", {-1.3f, 3, 0}, {0, -1, 0}, kFar, true, {-1.3f, 0.4f, 0}, {-0.6f, 0.8f, 0}},
            {"cap, slanting past the side", {3, 2, 0}, {-1, -1, 0}, kFar, true,
             {1 + 0.5f / kRoot2, 0.5f / kRoot2, 0}, {1 / kRoot2, 1 / kRoot2, 0}},
            {"a hair past the cap", {1.502f, 3, 0}, {0, -1, 0}, kFar, false, {}, {}},
            {"a hair beside it", {0, 3, 0.502f}, {0, -1, 0}, kFar, false, {}, {}},
            {"along it, beside it", {-5, 0.502f, 0}, {1, 0, 0}, kFar, false, {}, {}},
            {"from inside", {0.2f, 0.1f, 0}, {0, 1, 0}, kFar, false, {}, {}},
            {"from inside a cap, out along the axis", {1.3f, 0, 0}, {1, 0, 0}, kFar, false, {}, {}},
        });
}

}  // namespace
}  // namespace engine
