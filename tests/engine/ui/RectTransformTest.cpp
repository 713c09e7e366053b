#include <cstdint>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/UIBehaviour.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

class RectTransformTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        parent = RectTransform::Create("parent");
        parent->SetSizeDelta({400, 300});
    }
    RectTransform* parent = nullptr;
};

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // In the parent's space, with the parent 400x300 and after it grows to 800x600 (pivot centred).
    Vector2 localBefore, sizeBefore, localAfter, sizeAfter;
};

TEST_F(RectTransformTest, AnchorsAndPivotFollowAParentResize) {
    const AnchorCase cases[] = {
        // Stretched, pivot in the middle: 10 in from the left, 30 from the right, 20 from the bottom, 40 from the top.
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {-10, -10}, {360, 240}, {-10, -10}, {760, 540}},
        // Top-right corner, pivot on it, 5 in from both edges.
        {"top right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {195, 145}, {50, 50}, {395, 295}, {50, 50}},
        // Bottom centre, pivot at its bottom, 10 up.
        {"bottom centre", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {80, 20}, {0, -140}, {80, 20}, {0, -290}, {80, 20}},
        // A band along the left edge, full height, pivot bottom-left.
        {"left band", {0, 0}, {0, 1}, {0, 0}, {0, 0}, {30, 0}, {-200, -150}, {30, 300}, {-400, -300}, {30, 600}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        parent->SetSizeDelta({400, 300});
        RectTransform* child = RectTransform::Create(c.name, parent);
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        const Vector3 before = child->localPosition();
        ExpectNear(Vector2(before.x, before.y), c.localBefore);
        ExpectNear(child->rect().size(), c.sizeBefore);

        parent->SetSizeDelta({800, 600});
        const Vector3 after = child->localPosition();
        ExpectNear(Vector2(after.x, after.y), c.localAfter);
        ExpectNear(child->rect().size(), c.sizeAfter);
        ExpectNear(child->anchoredPosition(), c.anchoredPosition);
    }
}

// A rect's size is remembered between reads: moving it under another parent, resizing a grandparent or
// giving an object a rect under it must show in the next read.
TEST_F(RectTransformTest, ARectFollowsItsParentChainAtOnce) {
    RectTransform* child = RectTransform::Create("child", parent);
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeDelta({-20, -20});
    RectTransform* grandchild = RectTransform::Create("grandchild", child);
    grandchild->SetAnchors({0, 0}, {0.5f, 1});
    grandchild->SetSizeDelta({0, 0});
    ExpectNear(grandchild->rect().size(), {190, 280});

    parent->SetSizeDelta({800, 600});
    ExpectNear(grandchild->rect().size(), {390, 580});

    RectTransform* other = RectTransform::Create("other");
    other->SetSizeDelta({100, 50});
    child->SetParent(other, false);
    ExpectNear(grandchild->rect().size(), {40, 30});

    // A plain object in between stops the chain: its rect, once added, starts it again.
    engine::GameObject* plain = engine::GameObject::Create("plain", other);
    child->SetParent(plain->transform(), false);
    ExpectNear(child->rect().size(), {-20, -20});
    auto* plainRect = plain->AddComponent<RectTransform>();
    plainRect->SetAnchors({0, 0}, {0, 0});
    plainRect->SetSizeDelta({60, 40});
    ExpectNear(child->rect().size(), {40, 20});
}

TEST_F(RectTransformTest, OffsetsSizesAndWorldCorners) {
    RectTransform* child = RectTransform::Create("child", parent);
    child->SetAnchors({0, 0}, {1, 1});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    ExpectNear(child->offsetMin(), {10, 20});
    ExpectNear(child->offsetMax(), {-30, -40});
    ExpectNear(child->sizeDelta(), {-40, -60});
    ExpectNear(child->rect().size(), {360, 240});

    parent->transform()->SetPosition({1000, 2000, 0});
    parent->SetLocalScale({2, 2, 1});
    const auto corners = child->GetWorldCorners();
    // Bottom-left of the child: parent's bottom-left (-200, -150) + (10, 20), doubled, moved.
    ExpectNear(corners[0], {1000 - 380, 2000 - 260, 0});
    ExpectNear(corners[2], {1000 + 340, 2000 + 220, 0});

    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(child->rect().width, 100, 1e-4f);
    EXPECT_NEAR(child->sizeDelta().x, -300, 1e-4f);

    child->SetPivot({0, 1});
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    EXPECT_EQ(child->anchorMin().y, 1.0f);
    EXPECT_EQ(child->anchorMax().y, 1.0f);
    const auto local = child->GetLocalCorners();
    EXPECT_NEAR(child->localPosition().y + local[1].y, 150 - 15, 1e-4f) << "top edge 15 below the parent's";
    EXPECT_NEAR(child->rect().height, 50, 1e-4f);
}

TEST_F(RectTransformTest, APositionSetThroughTheTransformIsTakenOver) {
    RectTransform* child = Child(parent, "child", {50, 50});
    child->SetAnchors({1, 1}, {1, 1});
    child->SetLocalPosition({150, 100, 3});
    ExpectNear(child->anchoredPosition(), {-50, -50});
    EXPECT_EQ(child->anchoredPosition3D().z, 3.0f);

    parent->SetSizeDelta({600, 300});
    EXPECT_NEAR(child->localPosition().x, 250, 1e-4f) << "kept 50 in from the right edge";
    EXPECT_EQ(child->localPosition().z, 3.0f);

    // A pivot change keeps the anchored position, so the rect moves.
    child->SetPivot({0, 0});
    ExpectNear(child->anchoredPosition(), {-50, -50});
    EXPECT_NEAR(child->rect().xMin(), 0, 1e-4f);
}

class SizeListener : public engine::UIBehaviour {
public:
    void OnRectTransformDimensionsChange() override { ++changes; }
    int changes = 0;
};

TEST_F(RectTransformTest, OnlyRectsThatChangeHearOfIt) {
    RectTransform* stretched = RectTransform::Create("stretched", parent);
    stretched->SetAnchors({0, 0}, {1, 1});
    stretched->SetSizeDelta({0, 0});
    RectTransform* fixed = Child(parent, "fixed", {10, 10});
    auto* stretchedListener = stretched->gameObject()->AddComponent<SizeListener>();
    auto* fixedListener = fixed->gameObject()->AddComponent<SizeListener>();

    parent->SetSizeDelta({500, 300});
    EXPECT_EQ(stretchedListener->changes, 1);
    EXPECT_EQ(fixedListener->changes, 0);
    parent->SetAnchoredPosition({7, 7});
    EXPECT_EQ(stretchedListener->changes, 1) << "moving the parent changes no child's rect";
}

// A value set again changes nothing, and is no change to anything that watches the rects; but a rect moved
// under another parent through the plain transform is placed by it at once, as by any other value.
TEST_F(RectTransformTest, AValueSetAgainPlacesOnlyARectThatWasNotPlaced) {
    RectTransform* child = Child(parent, "child", {50, 50});
    child->SetAnchors({1, 1}, {1, 1});
    auto* listener = child->gameObject()->AddComponent<SizeListener>();
    const std::uint64_t stamp = RectTransform::rectStamp();
    child->SetAnchors({1, 1}, {1, 1});
    child->SetSizeDelta({50, 50});
    child->SetAnchoredPosition(child->anchoredPosition());
    EXPECT_EQ(RectTransform::rectStamp(), stamp);
    EXPECT_EQ(listener->changes, 0);

    RectTransform* wide = RectTransform::Create("wide");
    wide->SetSizeDelta({800, 300});
    child->SetParent(wide, false);
    child->SetSizeDelta({50, 50});
    EXPECT_NEAR(child->localPosition().x, 400, 1e-4f) << "at the new parent's right edge";

    // Moved through the transform, the same anchored position puts it back.
    const Vector2 anchored = child->anchoredPosition();
    child->SetLocalPosition({0, 0, 0});
    child->SetAnchoredPosition(anchored);
    EXPECT_NEAR(child->localPosition().x, 400, 1e-4f);
}

}  // namespace
