/*
 * Tests the clip helpers against one object that carries both an animator and a legacy animation
 * player. Length and name lookups go by clip name, not by state name or by the key in a player.
 * The rebuild helpers swap shared clips for private copies: the legacy player gets them in place,
 * while the animator gets an override controller laid over the original one. The fixture owns the
 * clips and the controller, and the components refer to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/anim/animator/Animation.h"
#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorOverrideController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/frame/utilities/StaticUtlis.h"

using engine::AnimationClip;
using engine::GameObject;

namespace {

// An umpire with three clips: an animator whose "Base" layer plays "idle" first, and a legacy player.
class StaticUtlisAnimation : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        idle = Clip("idle", 1.5f);
        start = Clip("start", 2.0f);
        wave = Clip("wave", 0.75f);
        engine::AnimatorControllerLayer layer;
        layer.name = "Base";
        for (AnimationClip* clip : {idle.get(), start.get(), wave.get()}) {
            engine::AnimatorState state;
            // State and clip names differ on purpose of the lookups: a helper that searched by
            // state would find "start_state" and fail the checks.
            state.name = clip->name + "_state";
            state.clip = clip;
            layer.states.push_back(std::move(state));
        }
        controller.layers.push_back(std::move(layer));
        umpire = GameObject::Create("umpire");
        animator = umpire->AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = &controller;
        animation = umpire->AddComponent<engine::Animation>();
        animation->AddClip(idle.get(), "idle");
        animation->AddClip(wave.get(), "wave");
    }

    // The single curve runs from time 0 to the wanted length, and that is what gives the clip its
    // duration.
    static std::unique_ptr<AnimationClip> Clip(const std::string& name, float length) {
        auto clip = std::make_unique<AnimationClip>();
        clip->name = name;
        clip->SetCurve("", "Transform", "localPosition.x", engine::AnimationCurve::Linear(0, 0, length, 1));
        return clip;
    }

    std::unique_ptr<AnimationClip> idle, start, wave;
    engine::AnimatorController controller;
    GameObject* umpire = nullptr;
    engine::Animator* animator = nullptr;
    engine::Animation* animation = nullptr;
};

TEST_F(StaticUtlisAnimation, ClipLengthsAndLookups) {
    EXPECT_EQ(StaticUtlis::GetClipLength(animator, "start"), 2.0f);
    EXPECT_EQ(StaticUtlis::GetClipLength(animator, "start_state"), 0.0f);  // by clip, not state
    EXPECT_EQ(StaticUtlis::GetClipLength(animator, ""), 0.0f);
    // The cast picks the overload, since a bare null pointer would fit both the animator and the
    // legacy version.
    EXPECT_EQ(StaticUtlis::GetClipLength(static_cast<engine::Animator*>(nullptr), "start"), 0.0f);
    EXPECT_EQ(StaticUtlis::GetClipLength(animation, "wave"), 0.75f);
    EXPECT_EQ(StaticUtlis::GetClipLength(animation, "start"), 0.0f);
    EXPECT_EQ(StaticUtlis::GetClipLength(static_cast<engine::Animation*>(nullptr), "wave"), 0.0f);

    // The result holds just the three clips, in the order of the states, although 5 is passed.
    EXPECT_EQ(StaticUtlis::GetAnimatorClips(*animator, 5),
              (std::vector<AnimationClip*>{idle.get(), start.get(), wave.get()}));
    const auto byName = StaticUtlis::GetAnimatorClipsToDic(*animator);
    ASSERT_EQ(byName.size(), 3u);
    EXPECT_EQ(byName.at("wave"), wave.get());

    // An animator without a controller is answered with 0 and an empty list, not with an
    // exception.
    animator->runtimeAnimatorController = nullptr;
    EXPECT_EQ(StaticUtlis::GetClipLength(animator, "start"), 0.0f);
    EXPECT_TRUE(StaticUtlis::GetAnimatorClips(*animator, 0).empty());
}

TEST_F(StaticUtlisAnimation, TwoClipsOfOneNameInTheDictionaryAreAFailure) {
    auto twin = Clip("wave", 3.0f);
    engine::AnimatorState state;
    state.name = "wave_again";
    state.clip = twin.get();
    controller.layers[0].states.push_back(std::move(state));
    // The dictionary is keyed by clip name, so the second "wave" has no place in it. The two state
    // names differ and do not help.
    EXPECT_THROW(StaticUtlis::GetAnimatorClipsToDic(*animator), std::invalid_argument);
}

TEST_F(StaticUtlisAnimation, IsPlayingAnimClipNamesTheCurrentClip) {
    // Stepping lets the animator enter its first state, and later the state asked for with Play,
    // before the current clip is queried.
    engine::Runtime::Step();
    EXPECT_TRUE(StaticUtlis::IsPlayingAnimClip(*animator, "idle", 0));
    EXPECT_FALSE(StaticUtlis::IsPlayingAnimClip(*animator, "idle_state", 0));
    animator->Play("start_state");
    engine::Runtime::Step();
    EXPECT_TRUE(StaticUtlis::IsPlayingAnimClip(*animator, "start", 0));
    EXPECT_FALSE(StaticUtlis::IsPlayingAnimClip(*animator, "start", 3));  // no such layer
}

TEST_F(StaticUtlisAnimation, LegacyPlayerGetsCopiesOfItsOwn) {
    // With the flag false only the named clip is copied; with true, as further down, all are
    // copied and the name is left empty.
    StaticUtlis::RebuildInstantiateAnimationClips(*animation, false, "wave");
    AnimationClip* waveCopy = (*animation)["wave"]->clip.get();
    EXPECT_NE(waveCopy, wave.get());
    EXPECT_EQ(waveCopy->name, "wave");
    EXPECT_EQ((*animation)["idle"]->clip.get(), idle.get());  // the others stay shared
    // The changed length shows that the copy is independent of the original, and it marks the
    // copy: the next rebuild yields 9.0, where one starting from the original would yield 0.75.
    waveCopy->length = 9.0f;
    EXPECT_EQ(wave->length, 0.75f);

    StaticUtlis::RebuildInstantiateAnimationClips(*animation, true, "");
    EXPECT_EQ(animation->GetClipCount(), 2);
    EXPECT_NE((*animation)["idle"]->clip.get(), idle.get());
    EXPECT_NE((*animation)["wave"]->clip.get(), waveCopy);
    EXPECT_EQ((*animation)["wave"]->length(), 9.0f);  // a copy of what it played
    EXPECT_TRUE(animation->Play("idle"));

    // "start" belongs to the animator alone; the legacy player was never given it, so naming it is
    // an error.
    EXPECT_THROW(StaticUtlis::RebuildInstantiateAnimationClips(*animation, false, "start"), std::invalid_argument);
    animation->AddClip(idle.get(), "idle_twice");  // its clip's name repeats the copy's under "idle"
    EXPECT_THROW(StaticUtlis::RebuildInstantiateAnimationClips(*animation, true, ""), std::invalid_argument);
}

TEST_F(StaticUtlisAnimation, AnimatorGetsAnOverrideControllerWithCopies) {
    StaticUtlis::RebuildInstantiateAnimatorClips(*animator, false, "start");
    auto* own = dynamic_cast<engine::AnimatorOverrideController*>(animator->runtimeAnimatorController.get());
    ASSERT_NE(own, nullptr);
    // The original controller stays untouched underneath, so the states keep their names and
    // Play("start_state") still works. Only the clip behind the state is replaced.
    EXPECT_EQ(own->runtimeAnimatorController.get(), &controller);
    EXPECT_EQ(own->overridesCount(), 1);
    AnimationClip* startCopy = (*own)["start"];
    EXPECT_NE(startCopy, start.get());
    EXPECT_EQ(startCopy->name, "start");
    // The copy keeps the original's name, so lookups by clip name go on working through the
    // override.
    EXPECT_EQ(StaticUtlis::GetClipLength(animator, "start"), 2.0f);
    animator->Play("start_state");
    engine::Runtime::Step();
    EXPECT_TRUE(StaticUtlis::IsPlayingAnimClip(*animator, "start", 0));
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0).front().clip, startCopy);

    EXPECT_THROW(StaticUtlis::RebuildInstantiateAnimatorClips(*animator, false, "jump"), std::invalid_argument);
}

TEST_F(StaticUtlisAnimation, AnimatorCopiesOfAllClipsSkipARepeatedName) {
    auto twin = Clip("wave", 3.0f);
    engine::AnimatorState state;
    state.name = "wave_again";
    state.clip = twin.get();
    controller.layers[0].states.push_back(std::move(state));

    StaticUtlis::RebuildInstantiateAnimatorClips(*animator, true, "");
    // The logged text says that animation clips with the same name exist, followed by the name.
    // Unlike the dictionary helper, this one reports the duplicate and carries on.
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "存在同名的动画片段：wave"));
    auto* own = dynamic_cast<engine::AnimatorOverrideController*>(animator->runtimeAnimatorController.get());
    ASSERT_NE(own, nullptr);
    // Four states but three clip names, hence three overrides.
    EXPECT_EQ(own->overridesCount(), 3);
    for (AnimationClip* clip : own->animationClips()) {
        EXPECT_NE(clip, idle.get());
        EXPECT_NE(clip, start.get());
        EXPECT_NE(clip, wave.get());
    }
    // Whatever played "wave" now plays the copy of the first clip of that name.
    EXPECT_EQ((*own)["wave"]->length, 0.75f);
}

}  // namespace
