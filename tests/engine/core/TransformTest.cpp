/*
 * Covers the transform hierarchy: lookup by path, world poses derived through parents, change
 * stamps, re-parenting, sibling order and replacing the plain transform by a derived one. World
 * poses are cached, so many checks read a pose, change something higher in the chain and read
 * again. The stamps let a reader find out about such a change without comparing poses; the watched
 * stamp does so for all watched transforms together.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Transform.h"

using namespace engine;

TEST_F(CoreTest, FindByPathIncludesInactiveChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", a->transform());
    GameObject* c = GameObject::Create("c", b->transform());
    GameObject::Create("c", b->transform());  // a second "c": the first in child order wins
    a->SetActive(false);

    // The inactive a does not block the walk, as it goes through child links and not through the
    // active objects.
    EXPECT_EQ(root->transform()->Find("a/b/c"), c->transform());
    EXPECT_EQ(root->transform()->Find("a/x/c"), nullptr);
    EXPECT_EQ(root->transform()->Find("b"), nullptr) << "only direct children at each step";

    // Switching a off makes c inactive too, though c was never switched off itself.
    EXPECT_EQ(GameObject::Find("c"), nullptr) << "GameObject::Find sees only active objects";
    a->SetActive(true);
    EXPECT_EQ(GameObject::Find("c"), c);
    EXPECT_EQ(GameObject::Find("/root/a/b/c"), c);
    EXPECT_EQ(GameObject::Find("a/b"), b) << "an unanchored path may start below a root";
    EXPECT_EQ(GameObject::Find("/a/b"), nullptr) << "a leading slash anchors at a root";
}

TEST_F(CoreTest, WorldPoseFollowsParentsAndCacheRefreshes) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    // A yaw of 90 degrees turns +z to +x, so the child's local (0, 0, 1), doubled by the scale,
    // lies 2 along x from the parent: 5 + 2 = 7.
    parent->transform()->SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});

    Transform* t = child->transform();
    EXPECT_EQ(t->position(), Vector3(7, 0, 0));
    EXPECT_EQ(t->forward(), Vector3::right());
    EXPECT_EQ(t->lossyScale(), Vector3(2, 2, 2));
    EXPECT_EQ(t->InverseTransformPoint(t->TransformPoint({1, 2, 3})), Vector3(1, 2, 3));

    const std::uint64_t before = t->changeStamp();
    // Cleared first, so only the parent's move can set it again.
    t->SetHasChanged(false);
    parent->transform()->Translate({0, 1, 0}, Space::World);
    EXPECT_GT(t->changeStamp(), before) << "a parent's move changes the child's world pose";
    EXPECT_TRUE(t->hasChanged());
    EXPECT_EQ(t->position(), Vector3(7, 1, 0)) << "cached matrix recomputed";

    t->SetPosition({0, 0, 0});
    EXPECT_EQ(t->position(), Vector3(0, 0, 0));
    // Seen from the parent at (5, 1, 0), the origin lies at (-5, -1, 0). Undoing the yaw gives (0,
    // -1, -5), and dividing by the scale of 2 gives (0, -0.5, -2.5).
    EXPECT_EQ(t->localPosition(), Vector3(0, -0.5f, -2.5f));

    // The local matrix is kept while only the parents move, and made again after each local change.
    t->SetLocalRotation(Quaternion::Euler(0, -90, 0));
    // The turn of -90 degrees and the scale of 0.5 cancel the parent's 90 and 2. With the position
    // at the origin, local and world points are then equal.
    t->SetLocalScale({0.5f, 0.5f, 0.5f});
    EXPECT_EQ(t->TransformPoint({0, 0, 2}), Vector3(0, 0, 2));
    // Only the parent moves here, so the point shifts by 3 in z, from 2 to 5, with the local
    // matrix unchanged.
    parent->transform()->Translate({0, 0, 3}, Space::World);
    EXPECT_EQ(t->TransformPoint({0, 0, 2}), Vector3(0, 0, 5));
}

// A transform whose pose was read answers its change stamp from what it kept then: every change that can
// move it has to show, wherever in the chain it happened and whatever was read in between.
TEST_F(CoreTest, ChangeStampOfAReadTransformSeesEveryChangeAboveIt) {
    struct Case {
        // Lambdas without captures convert to this plain function pointer, so the objects to
        // change come in as arguments.
        const char* name;
        void (*change)(Transform& root, Transform& middle, Transform& other);
    };
    const Case cases[] = {
        {"root moved", [](Transform& root, Transform&, Transform&) { root.SetPosition({0, 3, 0}); }},
        {"middle scaled", [](Transform&, Transform& middle, Transform&) { middle.SetLocalScale({2, 1, 1}); }},
        {"root moved, middle read",
         [](Transform& root, Transform& middle, Transform&) {
             root.SetLocalRotation(Quaternion::Euler(0, 30, 0));
             (void)middle.position();
         }},
        {"middle re-parented under an older transform",
         [](Transform&, Transform& middle, Transform& other) { middle.SetParent(&other, false); }},
        {"middle re-parented to the root of the scene",
         [](Transform&, Transform& middle, Transform&) { middle.SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        // Under this older parent, a stamp simply taken from the chain could come out lower than
        // the one already handed out, and a reader would miss the move.
        Transform* other = GameObject::Create("other")->transform();  // stamped before the chain below
        Transform* root = GameObject::Create("root")->transform();
        Transform* middle = GameObject::Create("middle", root)->transform();
        Transform* leaf = GameObject::Create("leaf", middle)->transform();
        leaf->SetLocalPosition({0, 0, 1});
        (void)leaf->position();
        // Taken after the pose was read, so the leaf answers from its cached state.
        const std::uint64_t before = leaf->changeStamp();
        EXPECT_EQ(leaf->changeStamp(), before) << c.name << ": nothing changed yet";
        c.change(*root, *middle, *other);
        EXPECT_GT(leaf->changeStamp(), before) << c.name;
        (void)leaf->position();
        // Refreshing the cache must not bring the stamp back to its old value.
        EXPECT_GT(leaf->changeStamp(), before) << c.name << ", once read again";
    }
}

// The watched stamp lets a reader skip its transforms one by one: it must grow whenever a watched transform
// may have moved, wherever the chain above it was taken to, and stay put for the others.
TEST_F(CoreTest, WatchedChangeStampSeesEveryMoveOfAWatchedTransformAndNoOther) {
    using Change = void (*)(Transform& root, Transform& middle, Transform& leaf, Transform& other);
    struct Case {
        const char* name;
        Change before;  // done before the stamp is taken
        Change change;
        // Whether the change has to raise the watched stamp; false cases guard against waking
        // readers for nothing.
        bool grows;
    };
    // For cases that need no preparation.
    const Change nothing = [](Transform&, Transform&, Transform&, Transform&) {};
    const Case cases[] = {
        {"leaf moved", nothing, [](Transform&, Transform&, Transform& leaf, Transform&) { leaf.SetLocalPosition({1, 0, 0}); },
         true},
        {"root turned", nothing,
         [](Transform& root, Transform&, Transform&, Transform&) { root.SetRotation(Quaternion::Euler(0, 30, 0)); }, true},
        {"middle moved under another parent", nothing,
         [](Transform&, Transform& middle, Transform&, Transform& other) { middle.SetParent(&other, false); }, true},
        {"the new parent scaled", [](Transform&, Transform& middle, Transform&, Transform& other) { middle.SetParent(&other); },
         [](Transform&, Transform&, Transform&, Transform& other) { other.SetLocalScale({2, 2, 2}); }, true},
        {"middle replaced by a derived transform, then moved", nothing,
         [](Transform&, Transform& middle, Transform&, Transform&) {
             struct Derived : Transform {};
             // The derived component takes over the plain transform's place, leaf included. The
             // move goes through the new pointer, as the middle reference named the replaced one,
             // and the watch on the leaf has to follow the new chain.
             middle.gameObject()->AddComponent<Derived>()->SetLocalPosition({0, 0, 4});
         },
         true},
        {"unrelated transform moved", nothing,
         [](Transform&, Transform&, Transform&, Transform& other) { other.SetLocalPosition({3, 0, 0}); }, false},
        {"the old parent moved after the middle left",
         [](Transform&, Transform& middle, Transform&, Transform& other) { middle.SetParent(&other); },
         [](Transform& root, Transform&, Transform&, Transform&) { root.SetLocalPosition({0, 0, 1}); }, false},
        {"a second watch let go, then the root moved", [](Transform&, Transform&, Transform& leaf, Transform&) { leaf.Watch(); },
         [](Transform& root, Transform&, Transform& leaf, Transform&) {
             leaf.Unwatch();
             root.SetLocalPosition({0, 1, 0});
         },
         true},
        {"the only watch let go, then the root moved", nothing,
         [](Transform& root, Transform&, Transform& leaf, Transform&) {
             // This lets go of the last watch, so the root's move concerns no watched transform
             // and must leave the stamp alone.
             leaf.Unwatch();
             root.SetLocalPosition({0, 1, 0});
             leaf.Watch();  // for the end of the case
         },
         false},
    };
    for (const Case& c : cases) {
        Transform* other = GameObject::Create("other")->transform();
        Transform* root = GameObject::Create("root")->transform();
        Transform* middle = GameObject::Create("middle", root)->transform();
        Transform* leaf = GameObject::Create("leaf", middle)->transform();
        leaf->Watch();
        c.before(*root, *middle, *leaf, *other);
        // Read after the preparation, so re-parenting or watching done there does not count as
        // growth.
        const std::uint64_t before = Transform::watchedChangeStamp();
        c.change(*root, *middle, *leaf, *other);
        // The stamp is shared by all watched transforms, so it is compared with its own earlier
        // value and not with a fixed number.
        EXPECT_EQ(Transform::watchedChangeStamp() > before, c.grows) << c.name;
        // Ends the case's watch; the objects stay in the scene, and a leaf still watched could
        // raise the stamp in a later case.
        leaf->Unwatch();
    }
}

TEST_F(CoreTest, SetParentKeepsWorldPoseWhenAsked) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition({1, 0, 0});
    GameObject* b = GameObject::Create("b");
    b->transform()->SetPositionAndRotation({0, 0, 5}, Quaternion::Euler(0, 180, 0));

    // Keeping the world pose is the default. From b the point is offset by (1, 0, -5), which the
    // half turn makes (-1, 0, 5) in local terms.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->position(), Vector3(1, 0, 0));
    EXPECT_EQ(a->transform()->localPosition(), Vector3(-1, 0, 5));

    GameObject* c = GameObject::Create("c");
    c->transform()->SetPosition({1, 0, 0});
    // With false the local position is kept instead: the half turn makes it (-1, 0, 0), and adding
    // b's position gives (-1, 0, 5) in the world.
    c->transform()->SetParent(b->transform(), false);
    EXPECT_EQ(c->transform()->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(c->transform()->position(), Vector3(-1, 0, 5));

    // b is already the parent of a, so this would close a loop. The call is refused and both links
    // stay as they were.
    b->transform()->SetParent(a->transform());
    EXPECT_EQ(b->transform()->parent(), nullptr) << "no cycles";
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "descendant"));
    EXPECT_TRUE(a->transform()->IsChildOf(b->transform()));
    EXPECT_EQ(a->transform()->root(), b->transform());
}

TEST_F(CoreTest, SiblingOrder) {
    GameObject* root = GameObject::Create("root");
    Transform* a = GameObject::Create("a", root->transform())->transform();
    Transform* b = GameObject::Create("b", root->transform())->transform();
    Transform* c = GameObject::Create("c", root->transform())->transform();
    // The order goes from a, b, c to c, a, b here, then to c, b, a and finally to b, c, a with the
    // calls below.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(2), a);
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->transform()->GetChild(0), b);
    // An index past the last child gives null, so 3 is out of range for three children.
    EXPECT_EQ(root->transform()->GetChild(3), nullptr);

    GameObject* second = GameObject::Create("second");
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects().front(), second) << "roots have an order too";
}

TEST_F(CoreTest, ADerivedTransformTakesThePlaceOfThePlainOne) {
    struct Rect : Transform {
        float width = 0;
        int enables = 0;
        void OnEnable() override { ++enables; }
    };
    GameObject* parent = GameObject::Create("parent");
    GameObject* go = GameObject::Create("ui", parent->transform());
    GameObject* child = GameObject::Create("child", go->transform());
    // Set before the replacement, to show that the pose carries over to the new transform.
    go->transform()->SetLocalPosition({1, 2, 3});

    // Parent, children and pose move to the new component. The checks fetch the transform again,
    // since a pointer taken before this call would name the replaced one.
    Rect* rect = go->AddComponent<Rect>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(go->transform(), rect);
    EXPECT_EQ(go->GetComponent<Transform>(), rect);
    EXPECT_EQ(rect->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(rect->parent(), parent->transform());
    EXPECT_EQ(parent->transform()->GetChild(0), rect);
    EXPECT_EQ(child->transform()->parent(), rect);
    EXPECT_EQ(rect->enables, 1);
    EXPECT_EQ(go->AddComponent<Rect>(), nullptr) << "only one transform";

    // Differs from the default of 0, so the copy can have it only by copying the field.
    rect->width = 5;
    GameObject* copy = Object::Instantiate(*go);
    // The cast gives null if the copy got a plain transform, and the assertion then stops the test
    // before the pointer is used.
    auto* copiedRect = dynamic_cast<Rect*>(copy->transform());
    ASSERT_NE(copiedRect, nullptr);
    EXPECT_EQ(copiedRect->width, 5);
    EXPECT_EQ(copiedRect->childCount(), 1);
}
