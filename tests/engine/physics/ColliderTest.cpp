/*
 * Builds small scenes from game objects, lets the physics step, and checks what the colliders then
 * report through bounds, ray casts and the body they are attached to. The tests share the
 * PhysicsTest fixture, whose Steps call moves the simulation on, so a change made to a component
 * is followed by steps before its effect is checked. The bounds test needs none and reads straight
 * after the fields are set. The last test takes its components from JSON content instead of code.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"

namespace engine {
namespace {

using ColliderTest = PhysicsTest;

// All four colliders sit on one object, so each is measured under the same position, quarter turn
// about y and uneven scale.
TEST_F(ColliderTest, BoundsFollowTheShapeCentreRotationAndScale) {
    GameObject* go = GameObject::Create("thing");
    go->transform()->SetPosition({1, 2, 3});
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    go->transform()->SetLocalScale({2, 1, 1});
    auto* box = go->AddComponent<BoxCollider>();
    box->center = {0, 0, 1};
    box->size = {1, 2, 4};
    // The local x (scaled to 2) runs along world -z, the local z (4) along world x.
    const Bounds b = box->bounds();
    // The turn carries the local offset (0, 0, 1) to world +x, so the centre is (1, 2, 3) + (1, 0,
    // 0). With a size of (4, 2, 2) the box spans x 0 to 4, y 1 to 3 and z 2 to 4, which puts the
    // point below just inside and clamps x = 10 to 4.
    ExpectNear({2, 2, 3}, b.center);
    ExpectNear({4, 2, 2}, b.size());
    EXPECT_TRUE(b.Contains({3.9f, 2.9f, 3.9f}));
    ExpectNear({4, 2, 3}, b.ClosestPoint({10, 2, 3}));

    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->direction = 0;
    capsule->radius = 0.5f;
    capsule->height = 3.0f;  // scaled along x to 6: tips 2.5 from the centre, then the cap
    ExpectNear({1, 2, 3}, capsule->bounds().center);
    // Only the length takes the x scale of 2. The radius lies across y and z, whose scale is 1, so
    // the thickness stays 2 * 0.5 = 1, and the length of 6 ends up along world z.
    ExpectNear({1, 1, 6}, capsule->bounds().size());

    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;  // the largest scale axis
    ExpectNear({2, 2, 2}, sphere->bounds().size());

    auto* mesh = go->AddComponent<MeshCollider>();
    mesh->sharedMesh = Grid(2, 1.0f);
    ExpectNear({1, 2, 3}, mesh->bounds().center);
    // The flat 2 by 2 grid is stretched to 4 along its local x, which the turn lays along world z;
    // a flat mesh has no height in its bounds.
    ExpectNear({2, 0, 4}, mesh->bounds().size());
}

TEST_F(ColliderTest, ChildCollidersMakeOneBodyAndMeshesMoveWithIt) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* cart = GameObject::Create("cart");
    cart->transform()->SetPosition({0, 3, 0});
    Rigidbody* rb = cart->AddComponent<Rigidbody>();
    // The feet reach 0.5 + 0.25 = 0.75 below the cart's origin, which is the resting height
    // expected over a floor whose top is at y = 0.
    for (float x : {-1.5f, 1.5f}) {
        GameObject* foot = GameObject::Create("foot", cart->transform());
        foot->transform()->SetLocalPosition({x, -0.5f, 0});
        foot->AddComponent<SphereCollider>()->radius = 0.25f;
    }
    GameObject* deck = GameObject::Create("deck", cart->transform());
    deck->AddComponent<MeshCollider>()->sharedMesh = Grid(2, 1.0f);
    Steps(150);
    // Resting on both feet, level.
    EXPECT_NEAR(0.75f, cart->transform()->position().y, 0.03f);
    ExpectNear(Vector3::up(), cart->transform()->up(), 0.01f);
    EXPECT_EQ(rb, deck->GetComponent<Collider>()->attachedRigidbody());
    // The deck went down with the cart: a ray finds it at the cart's height.
    RaycastHit hit;
    // The ray at x = 0.2 misses the feet, which start at x = 1.25 on either side, so the deck is
    // the first thing under it. The hit names the child as collider, but the cart as rigidbody and
    // transform.
    ASSERT_TRUE(Physics::Raycast({0.2f, 5, 0.2f}, {0, -1, 0}, hit));
    EXPECT_EQ("deck", hit.collider->gameObject()->name);
    EXPECT_NEAR(cart->transform()->position().y, hit.point.y, 1e-3f);
    EXPECT_EQ(rb, hit.rigidbody());
    EXPECT_EQ(cart->transform(), hit.transform());
}

TEST_F(ColliderTest, RemovingTheBodyLeavesItsCollidersStatic) {
    GameObject* crate = Box("crate", {0, 5, 0}, {1, 1, 1}, 1.0f);
    Steps(5);
    // The step after the destroy comes before the height is read, so that the body is gone by
    // then. Nothing lies below the crate, so a body still in the simulation would fall on and fail
    // the exact comparison, while the ray shows that the collider itself remains.
    Object::Destroy(Body(crate));
    Steps(1);
    const float height = crate->transform()->position().y;
    Steps(20);
    EXPECT_EQ(height, crate->transform()->position().y);
    EXPECT_EQ(nullptr, crate->GetComponent<Collider>()->attachedRigidbody());
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

// The track's colliders are switched off and on by distance: one back on collides again, and one whose mesh
// changed while it was off collides with the new mesh.
TEST_F(ColliderTest, AMeshColliderSwitchedBackOnCollidesWithItsCurrentMesh) {
    GameObject* road = Road(4, 5.0f);
    auto* collider = road->GetComponent<MeshCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    collider->SetEnabled(false);
    Steps(1);
    EXPECT_FALSE(Physics::Raycast({1, 5, 1}, {0, -1, 0}));
    collider->SetEnabled(true);
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(0.0f, hit.point.y, 1e-4f);

    collider->SetEnabled(false);
    Steps(1);
    // The mesh is swapped while the collider is off. The new grid lies at height 2 and the old
    // road at 0, so the height of the hit tells which of the two is in use.
    collider->sharedMesh = Grid(4, 5.0f, 2.0f);
    collider->SetEnabled(true);
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(2.0f, hit.point.y, 1e-4f);
}

TEST_F(ColliderTest, ABrokenMeshIsAnErrorNamingTheObject) {
    GameObject* go = GameObject::Create("bad_road");
    auto mesh = Grid(1, 1.0f);
    mesh->name = "strip";
    // Three indices are added so that the list still forms whole triangles and 99, far beyond the
    // vertices of a single cell, is the only fault.
    mesh->triangles.push_back(99);
    mesh->triangles.push_back(0);
    mesh->triangles.push_back(1);
    go->AddComponent<MeshCollider>()->sharedMesh = mesh;
    Steps(3);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "MeshCollider on 'bad_road': mesh 'strip' has triangle index 99"));
    EXPECT_EQ(1u, Log::Entries().size());  // once, not every step
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

}  // namespace
}  // namespace engine

#include <nlohmann/json.hpp>

#include "engine/assets/TemplateReader.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
namespace {

TEST_F(ColliderTest, PhysicsComponentsComeFromContentWithTheirFields) {
    GameObject* asset = TemplateReader::ReadTemplate(nlohmann::json::parse(R"({
        "name": "cart",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 800, "drag": 0.1, "isKinematic": true, "constraints": 112}},
            {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 0.5, 0], "size": [2, 1, 4]}}
        ],
        "children": [{"name": "wheel", "components": [{"type": "WheelCollider", "fields": {
            "radius": 0.4, "suspensionSpring": {"spring": 50000, "damper": 3000, "targetPosition": 0.3},
            "sidewaysFriction": {"extremumSlip": 0.3, "extremumValue": 1.2, "asymptoteSlip": 0.9,
                                 "asymptoteValue": 0.8, "stiffness": 2}}}]}]
    })"), "cart.json");
    // The checks run on an instance and not on the template, so each value has to survive both the
    // reading and the copying.
    GameObject* cart = Object::Instantiate(*asset);
    Rigidbody* rb = cart->GetComponent<Rigidbody>();
    ASSERT_NE(nullptr, rb);
    EXPECT_EQ(800.0f, rb->mass);
    // 0.1 has no exact binary form, so it is compared with a tolerance, while whole numbers such
    // as 800 can be compared exactly.
    EXPECT_FLOAT_EQ(0.1f, rb->drag);
    EXPECT_TRUE(rb->isKinematic());
    // Content gives the constraints as a plain number, and 112 must arrive as the FreezeRotation
    // value.
    EXPECT_EQ(RigidbodyConstraints::FreezeRotation, rb->constraints);
    auto* box = cart->GetComponent<BoxCollider>();
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(Vector3(2, 1, 4), box->size);
    auto* wheel = cart->GetComponentInChildren<WheelCollider>();
    ASSERT_NE(nullptr, wheel);
    EXPECT_FLOAT_EQ(0.4f, wheel->radius);
    EXPECT_EQ(50000.0f, wheel->suspensionSpring.spring);
    EXPECT_FLOAT_EQ(0.3f, wheel->suspensionSpring.targetPosition);
    EXPECT_FLOAT_EQ(2.0f, wheel->sidewaysFriction.stiffness);
    EXPECT_FLOAT_EQ(0.5f, wheel->forwardFriction.asymptoteValue);  // left at its default
    Steps(10);
    EXPECT_EQ(Vector3::zero(), cart->transform()->position());  // kinematic: stays
}

}  // namespace
}  // namespace engine
