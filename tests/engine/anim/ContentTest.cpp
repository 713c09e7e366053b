/*
 * Loads prefabs, controllers and clips from the test data folder and checks that what was written
 * there works once instantiated. Types that content refers to by name, here a state behaviour and
 * a timeline clip, are registered at start-up and must be known before the first load. A frame
 * lasts 0.125 s. The timeline clip makes a playable whose behaviour writes into a static list, so
 * a test can read when it was played and destroyed.
 */
#include "AnimFixture.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorOverrideController.h"
#include "engine/anim/particles/ParticleSystem.h"
#include "engine/anim/particles/ParticleSystemRenderer.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/SignalReceiver.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"

using namespace engine;

// A state behaviour and a custom timeline clip that content names by type.
class RandomizeOnExit : public StateMachineBehaviour {
public:
    int randomMax = 0;
    // Runs as the state is left, with randomMax filled in from content. The template test relies
    // on it to bring the machine back to start.
    void OnStateExit(Animator& animator, const AnimatorStateInfo&, int) override { animator.SetInteger("StateNum", randomMax); }
};
const bool typesRegistered1 = [] {
    SR_TYPE(RandomizeOnExit, randomMax).Base<StateMachineBehaviour>();
    return true;
}();

class NoteClip : public PlayableAsset {
public:
    std::string note;
    Playable CreatePlayable(PlayableGraph& graph, GameObject&) override;
    // Static because the behaviours that write to it are created inside the graph, out of the
    // test's reach. SetUp empties it so that one test's entries don't reach the next.
    static inline std::vector<std::string> notes;
};
const bool typesRegistered2 = [] {
    SR_TYPE(NoteClip, note).Base<PlayableAsset>();
    return true;
}();

namespace {

class NoteBehaviour : public PlayableBehaviour {
public:
    std::string note;
    void OnBehaviourPlay(Playable, const FrameData&) override { NoteClip::notes.push_back("play " + note); }
    void OnPlayableDestroy(Playable) override { NoteClip::notes.push_back("destroy " + note); }
};

class ContentTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        NoteClip::notes.clear();
        Settings::Set("content-dir", std::string(SR_TEST_DATA_DIR) + "/anim");
    }
    // The scene goes first, then the assets its objects were using, and last the content folder
    // setting they were loaded with.
    void TearDown() override {
        AnimTest::TearDown();
        Resources::UnloadAll();
        Settings::Reset();
    }
};

}  // namespace

// Stands below NoteBehaviour because it needs the complete type. The note is copied from the asset
// into the behaviour made for this graph.
Playable NoteClip::CreatePlayable(PlayableGraph& graph, GameObject&) {
    Playable p = ScriptPlayable<NoteBehaviour>::Create(graph);
    p.GetBehaviour<NoteBehaviour>()->note = note;
    return p;
}

TEST_F(ContentTest, ATemplateBringsItsAnimatorTimelineAndParticlesFromContent) {
    Ref<GameObject> umpire = Resources::Load<GameObject>("Prefabs/Umpire");
    ASSERT_TRUE(umpire);
    GameObject* copy = Object::Instantiate(*umpire);
    Animator* animator = copy->GetComponent<Animator>();
    Gauge* label = copy->transform()->Find("Label")->GetComponent<Gauge>();

    // The boss start reads the "start" clip's length from the controller's clips.
    float startLength = 0.0f;
    for (AnimationClip* clip : animator->runtimeAnimatorController->animationClips())
        if (clip->name == "start") startLength = clip->length;
    // Also shows that the clips can be reached through the controller before a single frame has
    // run.
    EXPECT_FLOAT_EQ(startLength, 6.0f);

    animator->SetInteger("StateNum", 3);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "start");
    // 1 s more, by which time the clip's curve has written 1 into the count of the child Label.
    Frames(8);
    EXPECT_EQ(label->count, 1);
    Frames(32);  // past 5 s: the clip's event
    EXPECT_TRUE(label->calls.empty());  // events go to the animator's own object, which has no Gauge
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "AnimationEvent \"Say\""));
    animator->SetInteger("StateNum", 0);
    animator->Play("idle");  // leaving "start" runs its behaviour, which sets StateNum to its randomMax, 3
    EXPECT_EQ(animator->GetInteger("StateNum"), 3);
    // StateNum is 3 again, so the same transition as before leads from idle back to start within
    // one frame.
    Frames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "start");

    ParticleSystem* ps = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->main.startSize.mode, ParticleSystemCurveMode::TwoConstants);
    EXPECT_FLOAT_EQ(ps->main.startSize.constantMax, 0.2f);
    EXPECT_EQ(ps->main.startColor.mode, ParticleSystemGradientMode::TwoColors);
    EXPECT_NEAR(ps->main.startColor.colorMax.a, 0.7f, 0.01f);
    EXPECT_EQ(ps->shape.scale, Vector3(20, 20, 20));
    // More than five seconds of frames have passed, and the system still waits for an explicit
    // Play.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FLOAT_EQ(copy->GetComponent<ParticleSystemRenderer>()->velocityScale, 0.035f);

    PlayableDirector* director = copy->GetComponent<PlayableDirector>();
    EXPECT_DOUBLE_EQ(director->duration(), 4.0);
    // The binding has to lead into the copy, not to the Label of the template it was made from.
    EXPECT_EQ(director->GetGenericBinding("signals"), copy->transform()->Find("Label")->gameObject());
    bool went = false;
    // The reaction is tied to the signal by name and is added before Play, so it is in place when
    // the timeline reaches the signal.
    copy->transform()->Find("Label")->GetComponent<SignalReceiver>()->AddReaction("go", [&] { went = true; });
    director->Play();
    Frames(20);
    EXPECT_TRUE(went);
    EXPECT_EQ(NoteClip::notes, std::vector<std::string>{"play count"});
    EXPECT_EQ(director->state(), PlayState::Playing);  // holds at the end
    // Stopping tears down the playables, which is what adds the destroy entry.
    director->Stop();
    EXPECT_EQ(NoteClip::notes, (std::vector<std::string>{"play count", "destroy count"}));
}

TEST_F(ContentTest, AnOverrideControllerFromContentPlaysTheBaseMachineWithItsClips) {
    Ref<RuntimeAnimatorController> fast = Resources::Load<RuntimeAnimatorController>("Anim/umpire_fast");
    ASSERT_TRUE(fast);
    // Asked for by its base type, the asset must still come back as the override controller that
    // content describes.
    auto* override = dynamic_cast<AnimatorOverrideController*>(fast.get());
    ASSERT_NE(override, nullptr);
    EXPECT_EQ((*override)["start"]->name, "start_short");
    Animator* animator = GameObject::Create("umpire")->AddComponent<Animator>();
    animator->runtimeAnimatorController = fast;
    animator->Play("start");
    // The state keeps the name start but takes its length from the replacement clip, start_short.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 4.5f);
}

TEST_F(ContentTest, AMisspeltFieldIsAnErrorNamingTheFileAndTheField) {
    try {
        // The load has to throw. An exception of another type is not caught here and fails the
        // test as well. The message must give the file, the place inside it and the field, so that
        // an author can find the mistake.
        Resources::Load<AnimationClip>("Anim/broken");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("curves[0]"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("\"property\""), std::string::npos);
    }
}
