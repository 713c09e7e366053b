/*
 * Drives the Animation component through clips made by MoveClip and checks which clip plays, where
 * it stands and which events it has called. A frame lasts 0.125 s, and a MoveClip clip sets x to
 * its own time in seconds, so the expected positions are clip times. The fixture puts a player and
 * a Gauge on one object: the player moves the object, and the events it meets are recorded in the
 * Gauge's calls. Time passes just in Frames, so a test sets up its clips and calls Play before
 * stepping.
 */
#include "AnimFixture.h"
#include "engine/anim/RuntimeAssets.h"
#include "engine/anim/animator/Animation.h"

using namespace engine;

namespace {

class AnimationTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        object = GameObject::Create("panel");
        animation = object->AddComponent<Animation>();
        gauge = object->AddComponent<Gauge>();
    }
    // Doubles as a clock: with a clip from MoveClip playing, x is the clip's time after wrapping
    // or clamping.
    float X() const { return object->transform()->localPosition().x; }

    GameObject* object = nullptr;
    Animation* animation = nullptr;
    Gauge* gauge = nullptr;
};

}  // namespace

TEST_F(AnimationTest, NamedClipsAreAddedReplacedRemovedAndPlayedOneAtATime) {
    auto fade = MoveClip("boss_cell_fade", 1.0f);
    auto arrow = MoveClip("arrow_loop", 0.5f, WrapMode::Loop);
    auto other = MoveClip("other", 2.0f);
    animation->AddClip(fade.get(), fade->name);
    animation->AddClip(arrow.get(), arrow->name);
    // One clip may stand under several names, and the count is of names: two clips make three
    // entries here.
    animation->AddClip(arrow.get(), "copy_of_arrow");
    EXPECT_EQ(animation->GetClipCount(), 3);
    animation->AddClip(other.get(), "copy_of_arrow");  // same name: the clip is replaced
    EXPECT_EQ(animation->GetClipCount(), 3);
    EXPECT_EQ((*animation)["copy_of_arrow"]->clip.get(), other.get());
    animation->RemoveClip("copy_of_arrow");
    EXPECT_EQ((*animation)["copy_of_arrow"], nullptr);

    EXPECT_TRUE(animation->Play("boss_cell_fade"));
    Frames(2);
    EXPECT_TRUE(animation->IsPlaying("boss_cell_fade"));
    EXPECT_TRUE(animation->Play("arrow_loop"));
    EXPECT_FALSE(animation->IsPlaying("boss_cell_fade"));
    // A failed Play leaves the running clip alone, which is why arrow_loop is still the one moving
    // x below.
    EXPECT_FALSE(animation->Play("missing"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no clip \"missing\""));
    Frames(6);  // 0.75 s of a looping 0.5 s clip
    EXPECT_FLOAT_EQ(X(), 0.25f);
    EXPECT_TRUE(animation->isPlaying());

    // Removing by clip instead of by name. The clip is the one being played, so playing stops too,
    // and boss_cell_fade is the single entry left.
    animation->RemoveClip(arrow.get());
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->GetClipCount(), 1);
}

TEST_F(AnimationTest, AClipPlayedOnceEndsOnItsLastFrameAndStops) {
    auto once = MoveClip("once", 0.5f);
    animation->clip = once.get();
    EXPECT_TRUE(animation->Play());
    // Three frames reach 0.375 s of 0.5 s; two more make 0.625 s, past the end, so x is written at
    // 0.5 before the player stops.
    Frames(3);
    EXPECT_TRUE(animation->isPlaying());
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 0.5f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ((*animation)["once"]->time, 0.0f);  // rewound for the next Play

    animation->wrapMode = WrapMode::ClampForever;  // holds the end and keeps playing
    animation->Play();
    // 1 s, twice the clip's length, to show that the end is held and not just reached.
    Frames(8);
    EXPECT_FLOAT_EQ(X(), 0.5f);
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(AnimationTest, AClipAddedAtRunTimeToANewPlayerPlaysAsTheDefault) {
    // As a special area does: a player added at run time, not playing by itself, given its clip.
    GameObject* target = GameObject::Create("target");
    Animation* player = target->AddComponent<Animation>();
    auto clip = MoveClip("door", 1.0f);
    player->playAutomatically = false;
    clip->legacy = true;
    player->AddClip(clip.get(), clip->name);
    player->clip = clip.get();
    EXPECT_TRUE(player->Play());
    Frames(4);
    EXPECT_FLOAT_EQ(target->transform()->localPosition().x, 0.5f);

    // Has neither an added clip nor a default one, so there is nothing for Play to start.
    Animation empty;
    EXPECT_FALSE(empty.Play());
}

TEST_F(AnimationTest, ClipEventsCallTheObjectsMethodsOnceAtTheirTimeWithTheirArgument) {
    auto clip = MoveClip("show", 1.0f);
    // The values are time, method, then the string, float and int arguments; the called method
    // decides which one is used. The events are added out of time order on purpose, as they must
    // be called by time.
    clip->AddEvent({0.0f, "Ping", "", 0.0f, 0});
    clip->AddEvent({0.5f, "Say", "end_block", 0.0f, 0});
    clip->AddEvent({0.25f, "Weigh", "", 0.5f, 0});
    clip->AddEvent({1.0f, "Count", "", 0.0f, 3});
    clip->AddEvent({0.75f, "Nobody", "", 0.0f, 0});
    animation->AddClip(clip.get(), "show");
    animation->Play("show");
    Frames(1);
    EXPECT_EQ(gauge->calls, (std::vector<std::string>{"Ping"}));
    Frames(3);  // the one at 0.5 s falls on this frame's end
    EXPECT_EQ(gauge->calls, (std::vector<std::string>{"Ping", "Weigh:0.500000", "Say:end_block"}));
    // Runs to 1.5 s, past the end. The event at exactly 1 s must still be called, and the unknown
    // method at 0.75 s must log an error without stopping it.
    Frames(8);
    EXPECT_EQ(gauge->calls,
              (std::vector<std::string>{"Ping", "Weigh:0.500000", "Say:end_block", "Count:3"}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "AnimationEvent \"Nobody\""));
}

TEST_F(AnimationTest, SamplingWritesAClipAtATimeWithoutPlayingItsEvents) {
    auto clip = MoveClip("pose", 2.0f);
    clip->AddEvent({1.0f, "Ping", "", 0.0f, 0});
    animation->AddClip(clip.get(), "pose");
    AnimationState* state = (*animation)["pose"];
    state->time = 1.5f;
    // Sample writes the enabled state at the time set by hand. Disabling it again keeps the frames
    // below from moving the object. The event at 1 s lies before the sampled 1.5 s, yet it must
    // not be called.
    state->enabled = true;
    animation->Sample();
    state->enabled = false;
    EXPECT_FLOAT_EQ(X(), 1.5f);

    clip->SampleAnimation(*object, 0.5f);
    EXPECT_FLOAT_EQ(X(), 0.5f);
    Frames(2);
    EXPECT_TRUE(gauge->calls.empty());
    EXPECT_FLOAT_EQ(X(), 0.5f);
}

TEST_F(AnimationTest, AClipCopyIsIndependentAndFreedOnceDestroyed) {
    auto clip = MoveClip("lights", 1.0f);
    AnimationClip* copy = AnimationClip::Instantiate(*clip);
    EXPECT_EQ(copy->name, "lights");
    EXPECT_NE(copy->GetInstanceID(), clip->GetInstanceID());
    // The copy now runs from 10 to 20, so a curve shared with the original would show up as x = 20
    // instead of 1 below.
    copy->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 10, 1, 20));
    clip->SampleAnimation(*object, 1.0f);
    EXPECT_FLOAT_EQ(X(), 1.0f);

    // Holding a Ref does not keep a destroyed clip alive: after the collection it reads as empty.
    Ref<AnimationClip> held(copy);
    Object::Destroy(copy);
    RuntimeAssets::Collect();
    EXPECT_FALSE(held);
}

TEST_F(AnimationTest, AnInstantiatedPlayerHasTheClipsButPlaysNothing) {
    auto clip = MoveClip("spin", 1.0f, WrapMode::Loop);
    animation->AddClip(clip.get(), "spin");
    animation->Play("spin");
    Frames(2);
    GameObject* copy = Object::Instantiate(*object);
    Animation* copied = copy->GetComponent<Animation>();
    EXPECT_EQ(copied->GetClipCount(), 1);
    EXPECT_FALSE(copied->isPlaying());
    // The copy starts at the clip's beginning while the original is already at 0.25 s, so one
    // shared frame takes them to 0.125 and 0.375.
    copied->Play("spin");
    Frames(1);
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, 0.125f);
    EXPECT_FLOAT_EQ(X(), 0.375f);
}
