/*
 * Checks scene helpers on one small tree that is rebuilt for each test: lookup by name, adding
 * components on demand, hiding panels, child lists, paths, layers and aiming. The tree has two
 * objects with the same name at different depths and one inactive branch, and many expectations
 * rest on that shape and on the order in which siblings are created. Adding or reordering objects
 * in SetUp therefore changes results in several tests.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/LogViewer.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "game/frame/utilities/OndraExtentionMethod.h"
#include "game/frame/utilities/TotalExtend.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

class SceneHelpers : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Root ─┬ A ── Target (first, depth first)
        //       ├ Hidden (inactive) ── Secret
        //       └ Target
        root = GameObject::Create("Root");
        a = GameObject::Create("A", root->transform());
        deepTarget = GameObject::Create("Target", a->transform());
        hidden = GameObject::Create("Hidden", root->transform());
        GameObject::Create("Secret", hidden->transform());
        // Turning off the parent makes Secret inactive in the hierarchy too, although its own flag
        // is untouched.
        hidden->SetActive(false);
        GameObject::Create("Target", root->transform());
    }

    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* deepTarget = nullptr;
    GameObject* hidden = nullptr;
};

TEST_F(SceneHelpers, FindChildTransformSearchesActiveDescendantsDepthFirst) {
    // The search finishes the branch under A before it reaches the Target directly below Root, so
    // the deeper one wins.
    EXPECT_EQ(OndraExtentionMethod::FindChildTransform(*root, "Target"), deepTarget->transform());
    // The starting object itself counts as a match.
    EXPECT_EQ(OndraExtentionMethod::FindChildTransform(*root, "Root"), root->transform());
    EXPECT_EQ(OndraExtentionMethod::FindChildTransform(*root->transform(), "A"), a->transform());
    // Must come before the failed lookup below, which logs this very warning.
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, "找不到"));

    EXPECT_EQ(OndraExtentionMethod::FindChildTransform(*root, "Secret"), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Root里找不到名为Secret的子对象"));
}

TEST_F(SceneHelpers, GetOrAddComponentAddsOnlyOnce) {
    auto* added = OndraExtentionMethod::GetOrAddComponent<engine::LogViewer>(*a);
    ASSERT_NE(added, nullptr);
    // The object, transform and component overloads all lead to the same object, so none of them
    // may add a second viewer.
    EXPECT_EQ(OndraExtentionMethod::GetOrAddComponent<engine::LogViewer>(*a->transform()), added);
    EXPECT_EQ(OndraExtentionMethod::GetOrAddComponent<engine::LogViewer>(*added), added);
    EXPECT_EQ(a->GetComponents<engine::LogViewer>().size(), 1u);

    auto* inChild = OndraExtentionMethod::GetOrAddComponentInChildren<engine::LogViewer>(*root, "Target");
    ASSERT_NE(inChild, nullptr);
    EXPECT_EQ(inChild->gameObject(), deepTarget);
    // The child is looked up by the same active-only rule, so an inactive one gives null instead
    // of a new component.
    EXPECT_EQ(OndraExtentionMethod::GetOrAddComponentInChildren<engine::LogViewer>(*root, "Secret"), nullptr);
}

TEST_F(SceneHelpers, PanelAppearanceHidesThroughOneCanvasGroup) {
    // Hidden but kept active, then hidden and deactivated, then shown again.
    struct Case { bool on_off; bool active; bool expectActive; };
    for (const Case c : {Case{false, true, true}, Case{false, false, false}, Case{true, false, true}}) {
        OndraExtentionMethod::PanelAppearance(*a, c.on_off, c.active);
        auto* group = a->GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->alpha, c.on_off ? 1.0f : 0.0f);
        EXPECT_EQ(group->blocksRaycasts, c.on_off);
        EXPECT_EQ(group->interactable, c.on_off);
        EXPECT_EQ(a->activeSelf(), c.expectActive) << c.on_off << c.active;
    }
    EXPECT_EQ(a->GetComponents<engine::CanvasGroup>().size(), 1u);
}

TEST_F(SceneHelpers, ChildListsAndParentPaths) {
    // A transform without children gives no list at all, which differs from the empty list
    // returned further down when zero children are asked for.
    EXPECT_FALSE(TotalExtend::GetChildList(*deepTarget->transform(), 3).has_value());
    // A negative count means all children, and a count that is too large is cut to the three
    // present. The inactive child is included.
    EXPECT_EQ(TotalExtend::GetChildList(*root->transform(), -1)->size(), 3u);
    EXPECT_EQ(TotalExtend::GetChildList(*root->transform(), 10)->size(), 3u);
    const auto firstTwo = TotalExtend::GetChildList(*root->transform(), 2);
    ASSERT_EQ(firstTwo->size(), 2u);
    EXPECT_EQ((*firstTwo)[1], hidden->transform());
    EXPECT_TRUE(TotalExtend::GetChildList(*root->transform(), 0)->empty());

    // The path leaves out the ancestor and includes the starting object, joined by slashes. Equal,
    // unrelated or null arguments give an empty string.
    EXPECT_EQ(TotalExtend::FindParentPath(deepTarget->transform(), root->transform()), "A/Target");
    EXPECT_EQ(TotalExtend::FindParentPath(deepTarget->transform(), a->transform()), "Target");
    EXPECT_EQ(TotalExtend::FindParentPath(root->transform(), root->transform()), "");
    EXPECT_EQ(TotalExtend::FindParentPath(a->transform(), hidden->transform()), "");
    EXPECT_EQ(TotalExtend::FindParentPath(nullptr, root->transform()), "");
    EXPECT_EQ(TotalExtend::FindParentPath(a->transform(), nullptr), "");
}

TEST_F(SceneHelpers, SetLayerWithAndWithoutRecursion) {
    TotalExtend::SetLayer(*root, 3, false);
    EXPECT_EQ(root->layer, 3);
    EXPECT_EQ(a->layer, 0);
    TotalExtend::SetLayer(*root, 4, true);
    EXPECT_EQ(deepTarget->layer, 4);
    // Recursion also reaches inactive objects, unlike the name search.
    EXPECT_EQ(hidden->layer, 4);
}

TEST_F(SceneHelpers, LockAtPositionPointsTheAxisAtTheTarget) {
    Transform& t = *a->transform();
    t.SetPosition({1, 0, 0});
    t.SetEulerAngles({0, 0, 30});
    // From (1, 0, 0) to (1, 0, 10) the direction is (0, 0, 10), which is forward once normalised.
    // The object's own up axis must end up there despite the initial tilt of 30 degrees.
    TotalExtend::LockAtPosition(t, {1, 0, 10}, Vector3::up());
    EXPECT_EQ(t.rotation() * Vector3::up(), Vector3::forward());
    TotalExtend::LockAtPosition(t, {1, 0, 10}, Vector3::up());  // already pointing: unchanged
    EXPECT_EQ(t.rotation() * Vector3::up(), Vector3::forward());
}

}  // namespace
