#include <array>

#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"

namespace engine {
namespace {

using QueryTest = PhysicsTest;

// Boxes on the x axis at 5, 10 and 15 m; the middle one a trigger; a body at 20 m.
void MakeRow() {
    Box("near", {5, 0, 0}, {1, 1, 1});
    Box("trigger", {10, 0, 0}, {1, 1, 1})->GetComponent<BoxCollider>()->isTrigger = true;
    Box("far", {15, 0, 0}, {1, 1, 1});
    Box("body", {20, 0, 0}, {1, 1, 1}, 1.0f)->GetComponent<Rigidbody>()->useGravity = false;
}

// A vehicle at the origin: a body with a solid shell and a trigger hit box on `hitBoxLayer`.
GameObject* OwnVehicle(int hitBoxLayer) {
    GameObject* own = Box("own", {0, 0, 0}, {2, 1, 4}, 1.0f);
    GameObject* hitBox = Box("own_hit_box", {0, 0, 0}, {2.5f, 1.5f, 4.5f});
    hitBox->transform()->SetParent(own->transform());
    hitBox->layer = hitBoxLayer;
    hitBox->GetComponent<BoxCollider>()->isTrigger = true;
    return own;
}

TEST_F(QueryTest, RaycastFindsTheClosestHitWithPointNormalAndDistance) {
    MakeRow();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ("near", hit.collider->gameObject()->name);
    ExpectNear({4.5f, 0, 0}, hit.point);
    ExpectNear({-1, 0, 0}, hit.normal);
    EXPECT_NEAR(4.5f, hit.distance, 1e-4f);
    EXPECT_EQ(nullptr, hit.rigidbody());
    EXPECT_EQ(hit.collider->transform(), hit.transform());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero()));
}

TEST_F(QueryTest, ARayStartingInsideAColliderDoesNotHitIt) {
    MakeRow();
    Box("sphere_holder", {0, 10, 0}, {1, 1, 1});
    GameObject* capsule = GameObject::Create("capsule");
    capsule->transform()->SetPosition({0, 20, 0});
    capsule->AddComponent<CapsuleCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {1, 0, 0}, hit, 100.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ("far", hit.collider->gameObject()->name);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 1, 0}, 5.0f));
    EXPECT_FALSE(Physics::Raycast({0, 20, 0}, {0, 0, 1}, 5.0f));
}

TEST_F(QueryTest, TriggersAreHitAsAskedAndByDefault) {
    MakeRow();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({7, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ("trigger", hit.collider->gameObject()->name);
    ASSERT_TRUE(Physics::Raycast({7, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ("far", hit.collider->gameObject()->name);
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({7, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ("far", hit.collider->gameObject()->name);
    ASSERT_TRUE(Physics::Raycast({7, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ("trigger", hit.collider->gameObject()->name);
}

TEST_F(QueryTest, LayerMasksSelectByTheObjectsLayer) {
    MakeRow();
    GameObject::Find("near")->layer = 2;  // Ignore Raycast, left out of the default mask
    GameObject::Find("far")->layer = 8;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ("far", hit.collider->gameObject()->name);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, 1 << 0, QueryTriggerInteraction::Ignore));
    EXPECT_EQ("body", hit.collider->gameObject()->name);
    EXPECT_NE(nullptr, hit.rigidbody());
}

TEST_F(QueryTest, RaycastAllAndNonAllocAreSortedByDistanceOneHitPerCollider) {
    // Made far-to-near so that insertion order does not pass for sorting; the mesh is met twice by the ray
    // (two-sided, two triangles under the ray) but counts once.
    GameObject* plate = GameObject::Create("plate");
    plate->transform()->SetPosition({30, 0, 0});
    plate->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    plate->AddComponent<MeshCollider>()->sharedMesh = Grid(2, 1.0f);
    Box("body", {20, 0, 0}, {1, 1, 1}, 1.0f)->GetComponent<Rigidbody>()->useGravity = false;
    Box("far", {15, 0, 0}, {1, 1, 1});
    Box("trigger", {10, 0, 0}, {1, 1, 1})->GetComponent<BoxCollider>()->isTrigger = true;
    Box("near", {5, 0, 0}, {1, 1, 1});

    const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    std::vector<std::string> names;
    for (const RaycastHit& h : all) names.push_back(h.collider->gameObject()->name);
    EXPECT_EQ((std::vector<std::string>{"near", "trigger", "far", "body", "plate"}), names);
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].distance, all[i].distance);

    std::array<RaycastHit, 3> buffer;
    ASSERT_EQ(3, Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, buffer, 100.0f, Physics::DefaultRaycastLayers,
                                          QueryTriggerInteraction::Ignore));
    EXPECT_EQ("near", buffer[0].collider->gameObject()->name);
    EXPECT_EQ("far", buffer[1].collider->gameObject()->name);
    EXPECT_EQ("body", buffer[2].collider->gameObject()->name);
    EXPECT_EQ(0, Physics::RaycastNonAlloc({0, 0, 0}, {0, 1, 0}, buffer));
}

// A vehicle's ray meets its own colliders first (a body with a solid shell and a trigger hit box), which it
// passes over. Further on the x axis: a body with one child on a layer the mask leaves out and one on a layer
// it takes, a trigger on a masked layer, then a masked wall.
TEST_F(QueryTest, TheClosestHitPassesOverTheOwnVehicleAndSeesTriggersAndBodiesByTheirChildrensLayers) {
    constexpr int kCar = 9, kWall = 16, kOther = 12;
    GameObject* own = OwnVehicle(kCar);
    GameObject* mixed = Box("mixed", {4, 0, 0}, {1, 1, 1}, 1.0f);
    mixed->layer = kOther;
    GameObject* back = Box("mixed_back", {5, 0, 0}, {1, 1, 1});
    back->transform()->SetParent(mixed->transform());
    back->layer = kWall;
    Box("other_car", {9, 0, 0}, {1, 1, 1})->layer = kCar;
    GameObject::Find("other_car")->GetComponent<BoxCollider>()->isTrigger = true;
    Box("wall", {12, 0, 0}, {1, 4, 4})->layer = kWall;
    for (GameObject* b : {own, mixed}) Body(b)->useGravity = false;

    struct Case {
        Vector3 from;
        QueryTriggerInteraction triggers;
        const Transform* passOver;
        const char* hit;  // its name; null for none
        float distance;
    } cases[] = {
        {{-3, 0, 0}, QueryTriggerInteraction::UseGlobal, nullptr, "own_hit_box", 1.75f},
        {{-3, 0, 0}, QueryTriggerInteraction::UseGlobal, own->transform(), "mixed_back", 7.5f},
        {{6, 0, 0}, QueryTriggerInteraction::UseGlobal, own->transform(), "other_car", 2.5f},
        {{6, 0, 0}, QueryTriggerInteraction::Ignore, own->transform(), "wall", 5.5f},
        {{13, 0, 0}, QueryTriggerInteraction::UseGlobal, own->transform(), nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(c.from, {1, 0, 0}, hit, 50.0f, (1 << kCar) | (1 << kWall), c.triggers,
                                            c.passOver);
        ASSERT_EQ(c.hit != nullptr, found) << c.from.x;
        if (!found) continue;
        EXPECT_EQ(c.hit, hit.collider->gameObject()->name) << c.from.x;
        EXPECT_NEAR(c.distance, hit.distance, 1e-3f) << c.hit;
    }
}

// A fan looks up what its rays can meet once, inside the box round them all: each ray must still get exactly
// the hit its own Raycast finds, near and far, passing over the own vehicle, by mask and trigger rule, and none
// for a ray without length or direction.
TEST_F(QueryTest, AFanOfRaysAnswersEachRayAsItsOwnRaycast) {
    constexpr int kCar = 9, kWall = 16, kOther = 12;
    GameObject* own = OwnVehicle(kCar);
    Body(own)->useGravity = false;
    GameObject* plate = GameObject::Create("plate");
    plate->layer = kWall;
    plate->transform()->SetPosition({0, 0, 18});
    plate->transform()->SetRotation(Quaternion::Euler(60, 0, 0));
    plate->AddComponent<MeshCollider>()->sharedMesh = Grid(10, 1.0f);
    const struct {
        const char* name;
        Vector3 at, size;
        int layer;
        bool trigger;
    } boxes[] = {{"left", {-6, 0, 3}, {1, 3, 6}, kWall, false},    {"right", {7, 0.5f, -2}, {1, 3, 9}, kWall, false},
                 {"behind", {0, 0, -9}, {6, 2, 1}, kCar, true},    {"masked", {3, 0, 6}, {1, 3, 1}, kOther, false},
                 {"far", {-20, 0, -25}, {4, 4, 4}, kWall, false},  {"low", {0, -3, 4}, {8, 1, 8}, kWall, false}};
    for (const auto& b : boxes) {
        GameObject* go = Box(b.name, b.at, b.size);
        go->layer = b.layer;
        go->GetComponent<BoxCollider>()->isTrigger = b.trigger;
    }
    std::vector<Physics::FanRay> fan(19);
    for (int k = 0; k < 16; ++k) {
        const float a = 2 * 3.14159265f * static_cast<float>(k) / 16;
        fan[k].direction = Vector3(std::sin(a), k % 3 == 0 ? -0.2f : 0.05f, std::cos(a)).normalized();
        fan[k].maxDistance = k % 4 == 0 ? 30.0f : k % 4 == 1 ? 8.0f : k % 4 == 2 ? Physics::Infinity : 12.0f;
    }
    fan[16].direction = Vector3(0, -1, 0);
    fan[16].maxDistance = 10.0f;
    fan[17].direction = Vector3(1, 0, 0);
    fan[17].maxDistance = 0.0f;
    fan[18].direction = Vector3::zero();
    const int mask = (1 << kCar) | (1 << kWall);
    const Transform* const passOvers[] = {nullptr, own->transform()};
    for (const Transform* passOver : passOvers) {
        for (QueryTriggerInteraction triggers : {QueryTriggerInteraction::UseGlobal, QueryTriggerInteraction::Ignore}) {
            const Vector3 origin(0, 0.5f, 0);
            Physics::RaycastFan(origin, fan, mask, triggers, passOver);
            int hits = 0;
            for (std::size_t i = 0; i < fan.size(); ++i) {
                RaycastHit alone;
                const bool found =
                    Physics::Raycast(origin, fan[i].direction, alone, fan[i].maxDistance, mask, triggers, passOver);
                ASSERT_EQ(found, fan[i].hit) << i;
                if (!found) continue;
                ++hits;
                EXPECT_EQ(alone.collider, fan[i].hitInfo.collider) << i;
                EXPECT_EQ(alone.distance, fan[i].hitInfo.distance) << i;
                EXPECT_TRUE(alone.point == fan[i].hitInfo.point && alone.normal == fan[i].hitInfo.normal) << i;
            }
            EXPECT_GE(hits, 6) << "the scene stands round the fan";
            EXPECT_LT(hits, 17) << "and leaves gaps";
        }
    }
    // High above the scene nothing is in reach: the same rays keep no hit of their last cast.
    Physics::RaycastFan(Vector3(0, 100, 0), fan, mask, QueryTriggerInteraction::UseGlobal, nullptr);
    for (std::size_t i = 0; i < fan.size(); ++i) EXPECT_FALSE(fan[i].hit) << i;
}

// The query walks the broadphase's trees in their own order and leaves out what lies past the nearest hit
// found so far: however the colliders came in, the nearest one is found, a sloping mesh whose bounds reach
// back past a box included.
TEST_F(QueryTest, TheClosestHitIsTheNearestWhicheverOrderTheCollidersCameIn) {
    GameObject* plate = GameObject::Create("plate");
    plate->transform()->SetPosition({25, 0, 0});
    plate->transform()->SetRotation(Quaternion::Euler(0, 0, 60));  // a slope reaching over x 22.5 .. 27.5
    plate->AddComponent<MeshCollider>()->sharedMesh = Grid(10, 1.0f);
    const float places[] = {14, 30, 6, 22, 10, 18, 26, 8};
    for (float x : places) Box("box" + std::to_string(static_cast<int>(x)), {x, 0, 0}, {1, 1, 1});
    struct Case {
        float from;
        const char* hit;
    } cases[] = {{0, "box6"}, {7, "box8"}, {19, "box22"}, {23, "plate"}, {27, "box30"}, {31, ""}};
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast({c.from, 0.1f, 0}, {1, 0, 0}, hit);
        EXPECT_EQ(*c.hit != 0, found) << c.from;
        EXPECT_EQ(*c.hit != 0, Physics::Raycast({c.from, 0.1f, 0}, {1, 0, 0})) << c.from;
        if (found) {
            EXPECT_EQ(c.hit, hit.collider->gameObject()->name) << c.from;
        }
    }
}

TEST_F(QueryTest, QueriesSeeTransformsAsTheyAreAtTheCall) {
    GameObject* box = Box("box", {5, 0, 0}, {1, 1, 1});
    Steps(1);
    box->transform()->SetPosition({0, 0, 5});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(QueryTest, UnlimitedRaysKeepTheirPrecision) {
    auto* road = Road(4, 1000.0f);
    (void)road;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1234.5f, 12.0f, -987.0f}, {0, -1, 0}, hit));
    EXPECT_NEAR(12.0f, hit.distance, 1e-3f);
    ExpectNear({1234.5f, 0, -987.0f}, hit.point, 1e-3f);
}

TEST_F(QueryTest, OverlapBoxAndSphereFindEachTouchedColliderOnce) {
    MakeRow();
    GameObject* compound = Box("compound", {30, 0, 0}, {1, 1, 1}, 1.0f);
    compound->AddComponent<SphereCollider>()->center = {0, 0, 1};
    compound->GetComponent<Rigidbody>()->useGravity = false;

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject()->name);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ((std::vector<std::string>{"far", "near", "trigger"}),
              names(Physics::OverlapBox({10, 0, 0}, {5.6f, 0.5f, 0.5f})));
    EXPECT_EQ((std::vector<std::string>{"far", "near"}),
              names(Physics::OverlapBox({10, 0, 0}, {5.6f, 0.5f, 0.5f}, Quaternion::identity(),
                                        Physics::AllLayers, QueryTriggerInteraction::Ignore)));
    // Rotated a quarter turn the long box reaches nothing but the trigger in its middle.
    EXPECT_EQ((std::vector<std::string>{"trigger"}),
              names(Physics::OverlapBox({10, 0, 0}, {5.6f, 0.5f, 0.5f}, Quaternion::Euler(0, 90, 0))));
    EXPECT_EQ((std::vector<std::string>{"far"}), names(Physics::OverlapSphere({15, 0, 0}, 0.2f)));  // inside
    EXPECT_TRUE(Physics::OverlapSphere({15, 3, 0}, 1.0f).empty());
    EXPECT_EQ(2u, Physics::OverlapSphere({30, 0, 0.5f}, 1.0f).size());  // both colliders of the body
    EXPECT_TRUE(Physics::OverlapSphere({15, 0, 0}, 2.0f, 1 << 8).empty());
    // The yes-or-no form agrees, triggers and masks included.
    EXPECT_TRUE(Physics::CheckSphere({30, 0, 0.5f}, 1.0f));
    EXPECT_FALSE(Physics::CheckSphere({15, 3, 0}, 1.0f));
    EXPECT_FALSE(Physics::CheckSphere({15, 0, 0}, 2.0f, 1 << 8));
    EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.2f));
    EXPECT_FALSE(Physics::CheckSphere({10, 0, 0}, 0.2f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
}

TEST_F(QueryTest, OverlapSphereReachesAMeshWithinItsRadiusWhereverTheMeshStands) {
    // A 20 m plate standing upright along z at x = 50, its face toward x.
    GameObject* plate = GameObject::Create("plate");
    plate->transform()->SetPosition({50, 3, 0});
    plate->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    plate->AddComponent<MeshCollider>()->sharedMesh = Grid(20, 1.0f);
    Steps(1);
    struct Case {
        Vector3 center;
        float radius;
        bool touches;
    } cases[] = {
        {{47, 3, 0}, 3.05f, true},   // face on
        {{47, 3, 0}, 2.95f, false},  // its box reaches the plate, the sphere does not
        {{47, 3, 0}, 3.005f, true},  // within reach by 5 mm
        {{50, 3, 14}, 4.05f, true},  // past the edge at z = 10
        {{47, 16, 13}, 4.0f, false}, // off the corner (distance sqrt(27) > 4), though the boxes meet
        {{50, 3, 0}, 0.1f, true},    // on the plate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.center.x << "," << c.center.y << "," << c.center.z << " r " << c.radius);
        EXPECT_EQ(c.touches, !Physics::OverlapSphere(c.center, c.radius).empty());
        EXPECT_EQ(c.touches, Physics::CheckSphere(c.center, c.radius));
    }
}

}  // namespace
}  // namespace engine
