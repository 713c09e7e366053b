#include <functional>

#include "PhysicsFixture.h"

// Queries skip bringing Bullet up to date when nothing changed since the last sync; these are the changes
// that must still reach the next query.
namespace engine {
namespace {

using QuerySyncTest = PhysicsTest;

// A ray straight down onto (x, z): the top of whatever it meets first.
bool HitFromAbove(Vector3 at, RaycastHit& hit) { return Physics::Raycast({at.x, 20, at.z}, {0, -1, 0}, hit); }

struct Move {
    const char* what;
    bool onBody;  // the box has a kinematic body of its own
    std::function<void(Transform& root, Transform& parent, Transform& box)> apply;
    Vector3 top;  // of the box afterwards
};

TEST_F(QuerySyncTest, ARayAfterATransformChangeAboveTheColliderSeesTheNewPose) {
    const Move moves[] = {
        {"parent moved", false, [](Transform&, Transform& p, Transform&) { p.SetPosition({0, 0, 10}); },
         {5, 0.5f, 10}},
        {"grandparent turned", false,
         [](Transform& r, Transform&, Transform&) { r.SetRotation(Quaternion::Euler(0, 90, 0)); }, {0, 0.5f, -5}},
        {"parent scaled", false, [](Transform&, Transform& p, Transform&) { p.SetLocalScale({2, 2, 2}); },
         {10, 1, 0}},
        {"moved to another parent", false,
         [](Transform& r, Transform&, Transform& b) {
             GameObject* other = GameObject::Create("other", &r);
             other->transform()->SetLocalPosition({0, 0, 20});
             b.SetParent(other->transform(), false);
         },
         {5, 0.5f, 20}},
        {"moved under another parent, which then moved", false,
         [](Transform&, Transform&, Transform& b) {
             GameObject* other = GameObject::Create("other");
             b.SetParent(other->transform());
             RaycastHit hit;
             HitFromAbove({5, 0, 0}, hit);  // synced under its new parent
             other->transform()->SetPosition({0, 0, 20});
         },
         {5, 0.5f, 20}},
        {"body's parent moved", true, [](Transform&, Transform& p, Transform&) { p.SetPosition({0, 0, 10}); },
         {5, 0.5f, 10}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        Runtime::Reset();
        GameObject* root = GameObject::Create("root");
        GameObject* parent = GameObject::Create("parent", root->transform());
        GameObject* box = Box("box", {5, 0, 0}, {1, 1, 1});
        box->transform()->SetParent(parent->transform());
        if (m.onBody) box->AddComponent<Rigidbody>()->SetIsKinematic(true);
        RaycastHit hit;
        ASSERT_TRUE(HitFromAbove({5, 0, 0}, hit));  // synced with the box where it started

        m.apply(*root->transform(), *parent->transform(), *box->transform());
        ASSERT_TRUE(HitFromAbove(m.top, hit));
        EXPECT_EQ(box, hit.collider->gameObject());
        ExpectNear(m.top, hit.point);
        EXPECT_FALSE(HitFromAbove({5, 0, 0}, hit));
    }
}

TEST_F(QuerySyncTest, ColliderPartsCarriedByTheSimulationAreSeenAfterTheStep) {
    GameObject* go = GameObject::Create("sensor");
    go->AddComponent<BoxCollider>()->isTrigger = true;  // a part of the body, not one of its shapes
    auto* body = go->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({0, 0, 50});
    RaycastHit hit;
    ASSERT_TRUE(HitFromAbove({0, 0, 0}, hit));

    Steps(1);  // 1 m along z, written back to the transform after the step's own sync
    ASSERT_TRUE(HitFromAbove({0, 0, 1}, hit));
    EXPECT_EQ(go, hit.collider->gameObject());
    EXPECT_FALSE(HitFromAbove({0, 0, 0}, hit));

    go->transform()->SetLocalScale({3, 3, 3});  // not the body's own move: the part is built again
    ASSERT_TRUE(HitFromAbove({0, 0, 1}, hit));
    EXPECT_NEAR(1.5f, hit.point.y, 1e-4f);
}

// A body's shapes are not looked at again after its own write-back; a shape moved on the body after that is.
TEST_F(QuerySyncTest, AShapeMovedOnASimulatedBodyAfterItsStepIsSeen) {
    GameObject* cart = GameObject::Create("cart");
    auto* body = cart->AddComponent<Rigidbody>();
    body->useGravity = false;
    GameObject* deck = Box("deck", {0, 0, 0}, {1, 1, 1});
    deck->transform()->SetParent(cart->transform());
    body->SetVelocity({0, 0, 5});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(HitFromAbove({0, 0, 0.1f}, hit));

    deck->transform()->SetLocalPosition({6, 0, 0});
    ASSERT_TRUE(HitFromAbove({6, 0, 0.1f}, hit));
    EXPECT_EQ(deck, hit.collider->gameObject());
    EXPECT_FALSE(HitFromAbove({0, 0, 0.1f}, hit));
    Steps(1);  // and the step's sync keeps it where it was put, carried on with the body
    ASSERT_TRUE(HitFromAbove({6, 0, 0.2f}, hit));
    EXPECT_FALSE(HitFromAbove({0, 0, 0.2f}, hit));
}

TEST_F(QuerySyncTest, CollidersComingAndGoingWithNothingMovedAreSeen) {
    GameObject* a = Box("a", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(HitFromAbove({0, 0, 0}, hit));

    a->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(HitFromAbove({0, 0, 0}, hit));
    a->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(HitFromAbove({0, 0, 0}, hit));
    a->SetActive(false);
    EXPECT_FALSE(HitFromAbove({0, 0, 0}, hit));
    a->SetActive(true);

    a->AddComponent<SphereCollider>()->radius = 3.0f;  // a second shape on an object that stays put
    ASSERT_TRUE(HitFromAbove({0, 0, 0}, hit));
    EXPECT_NEAR(3.0f, hit.point.y, 1e-4f);
}

TEST_F(QuerySyncTest, ASettingChangedWithNothingMovedIsReadAtTheNextStep) {
    struct Change {
        const char* what;
        void (*apply)(BoxCollider& box);
        Vector3 top;  // of the box afterwards
    };
    const Change changes[] = {
        {"size", [](BoxCollider& box) { box.size = {1, 6, 1}; }, {0, 3, 0}},
        {"center", [](BoxCollider& box) { box.center = {5, 1, 0}; }, {5, 1.5f, 0}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Runtime::Reset();
        GameObject* a = Box("a", {0, 0, 0}, {1, 1, 1});
        RaycastHit hit;
        ASSERT_TRUE(HitFromAbove({0, 0, 0}, hit));

        c.apply(*a->GetComponent<BoxCollider>());
        Steps(1);
        ASSERT_TRUE(HitFromAbove(c.top, hit));
        EXPECT_NEAR(c.top.y, hit.point.y, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
