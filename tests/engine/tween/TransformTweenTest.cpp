/*
 * Checks tweens on scene objects as the frame loop runs them: their end along with the object,
 * game time against real time, and several tweens sharing one transform. Frames(count, seconds)
 * runs whole frames of a fixed length, so the expected values follow from count times seconds. The
 * objects belong to the runtime, and the tests hold plain pointers to them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "support/RuntimeTest.h"

using namespace engine;

namespace {

// Tweens driven by the frame loop, on objects of a fresh runtime.
using FrameTweenTest = RuntimeTest;

}  // namespace

TEST_F(FrameTweenTest, TweensLinkedToAnObjectOrTargetingItDieWithIt) {
    GameObject* owner = GameObject::Create("owner");
    GameObject* mover = GameObject::Create("mover");
    int writes = 0;
    float value = 0.0f;
    Tweener linked = Tweens::To([&] { return value; }, [&](float v) { value = v; ++writes; }, 1.0f, 1.0f)
                         .SetLink(*owner);
    Tweener moving = DOMove(*mover->transform(), {10, 0, 0}, 1.0f);
    // The scale tween sits inside the sequence, and the link on the sequence ends both.
    Sequence sequence = Tweens::Sequence().Append(DOScale(*mover->transform(), 2.0f, 1.0f)).SetLink(*mover);
    Frames(3, 0.1);
    EXPECT_GT(writes, 0);
    EXPECT_TRUE(Tweens::IsTweening(*mover->transform()));

    Object::Destroy(owner);
    Object::Destroy(mover);
    Frames(1, 0.1);  // destroyed at the end of this frame
    // Counted after the frame in which the objects died, as that frame may still write.
    const int before = writes;
    Frames(3, 0.1);
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(moving.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Tweens::TotalPlayingTweens(), 0);
}

TEST_F(FrameTweenTest, TheFrameLoopAdvancesTweensOnGameTimeUnlessTheyAreUnscaled) {
    Transform* scaled = GameObject::Create("scaled")->transform();
    Transform* unscaled = GameObject::Create("unscaled")->transform();
    DOLocalMoveX(*scaled, 10.0f, 1.0f).SetEase(Ease::Linear);
    DOLocalMoveX(*unscaled, 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.5f);
    // Four frames make 0.5 s of real time but 0.25 s of game time at half scale, so 5 and 2.5
    // units of 10.
    Frames(4, 0.125);
    EXPECT_NEAR(scaled->localPosition().x, 2.5f, 1e-4f);
    EXPECT_NEAR(unscaled->localPosition().x, 5.0f, 1e-4f);
    Time::SetTimeScale(0.0f);
    // With the game clock stopped, another 0.25 s of real time moves only the unscaled one, from 5
    // to 7.5.
    Frames(2, 0.125);
    EXPECT_NEAR(scaled->localPosition().x, 2.5f, 1e-4f);
    EXPECT_NEAR(unscaled->localPosition().x, 7.5f, 1e-4f);
}

TEST_F(FrameTweenTest, TransformTweensMoveOneAxisAddUpWhenBlendableAndKillByTarget) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetLocalPosition({1, 2, 3});
    DOLocalMoveY(*t, 4.0f, 0.5f).SetEase(Ease::Linear);
    DOBlendableLocalMoveBy(*t, {2, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Frames(1, 0.25);
    t->SetLocalPosition(t->localPosition() + Vector3(0, 0, 5));  // moved by something else meanwhile
    Frames(1, 0.25);
    // One tween writes y alone and the other adds its own share to x, so the outside change of z
    // survives: 1 + 2, 4, 3 + 5.
    EXPECT_TRUE(t->localPosition() == Vector3(3, 4, 8));

    // A turntable: +360 about the local up every 4 s, carried on loop after loop.
    Transform* table = GameObject::Create("table")->transform();
    DOLocalRotate(*table, {0, 360, 0}, 4.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    // Five seconds are a turn and a quarter, 450 degrees, which is the same pose as 90.
    Frames(20, 0.25);
    EXPECT_NEAR(Quaternion::Angle(table->localRotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.05f);

    EXPECT_EQ(DOKill(*table), 1);
    Frames(4, 0.25);
    EXPECT_NEAR(Quaternion::Angle(table->localRotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.05f);

    // Killing by target with completion puts the transform at the end.
    DOScale(*t, 3.0f, 1.0f);
    DOPath(*t, {{3, 4, 18}}, 1.0f);
    Frames(1, 0.1);
    // The two local moves ended by themselves at 0.5 s, so just the scale and the path are left to
    // be counted.
    EXPECT_EQ(Tweens::Kill(*t, true), 2);
    EXPECT_TRUE(t->localScale() == Vector3(3, 3, 3));
    EXPECT_TRUE(t->position() == Vector3(3, 4, 18));
}
