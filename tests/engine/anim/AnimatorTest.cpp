/*
 * Builds small animator controllers in code and steps an Animator through them, checking the
 * current state, the values written to the object and the order of hooks and events. A test first
 * calls Controller, then adds parameters and transitions to what it built, and then calls Play,
 * which creates the object and hands the controller to its Animator. The controller is a fixture
 * member that the Animator points to, so the two share it for the whole test. A frame lasts 0.125
 * s, and a MoveClip clip sets x to its time in seconds.
 */
#include <cmath>

#include "AnimFixture.h"
#include "engine/anim/RuntimeAssets.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorOverrideController.h"

using namespace engine;

namespace {

class AnimatorTest : public AnimTest {
protected:
    // A controller whose first layer "Base" has one state per clip, the first the default.
    AnimatorController& Controller(std::vector<AnimationClip*> clips) {
        // Appends a layer to whatever the controller already holds, while State looks in the first
        // layer alone. A test that builds more than once must therefore reset the controller in
        // between.
        AnimatorControllerLayer layer;
        layer.name = "Base";
        for (AnimationClip* clip : clips) {
            AnimatorState state;
            state.name = clip->name;
            state.clip = clip;
            layer.states.push_back(std::move(state));
        }
        controller.layers.push_back(std::move(layer));
        return controller;
    }
    // Controller must have run first, and the name must be that of one of its clips, since the
    // index found is used directly. The reference points into the layer's vector of states, so it
    // holds until that vector changes.
    AnimatorState& State(const char* name) {
        auto& states = controller.layers[0].states;
        return states[controller.layers[0].FindState(name)];
    }
    void Parameter(const char* name, AnimatorControllerParameterType type) {
        controller.parameters.push_back({name, type});
    }
    // Sets the target and the conditions and leaves exit time and duration at their defaults;
    // tests that need those set them on the returned value.
    static AnimatorStateTransition To(const char* destination, std::vector<AnimatorCondition> conditions = {}) {
        AnimatorStateTransition t;
        t.destinationState = destination;
        t.conditions = std::move(conditions);
        return t;
    }
    // Comes last in the set-up, once states, transitions and parameters are in place. The object
    // is kept in the fixture so that a test can add children or components to it before the first
    // frame.
    Animator& Play() {
        object = GameObject::Create("rider");
        Animator* a = object->AddComponent<Animator>();
        a->runtimeAnimatorController = &controller;
        return *a;
    }
    std::string Current(const Animator& a) { return a.GetCurrentAnimatorStateInfo(0).name; }

    AnimatorController controller;
    GameObject* object = nullptr;
};

// Records the hooks of the state it sits on; may set an int parameter when its state is left.
class HookJournal : public StateMachineBehaviour {
public:
    // Several hooks may share one journal, so the order of calls across states can be read from a
    // single list. Without setOnExit no parameter is touched.
    HookJournal(std::vector<std::string>* journal, std::string state, const char* setOnExit = nullptr)
        : journal_(journal), state_(std::move(state)), setOnExit_(setOnExit) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override {
        // The question mark appears when the info handed to the hook belongs to another state, so
        // a wrong info breaks the journal comparison without a separate check.
        journal_->push_back("enter:" + state_ + (info.IsName(state_) ? "" : "?"));
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo&, int) override {
        journal_->push_back("exit:" + state_);
        if (setOnExit_) animator.SetInteger(setOnExit_, 1);
    }

private:
    std::vector<std::string>* journal_;
    std::string state_;
    const char* setOnExit_;
};

}  // namespace

TEST_F(AnimatorTest, ATriggerTakesItsTransitionOnceAndIsUsedUp) {
    auto idle = MoveClip("idle", 1.0f, WrapMode::Loop);
    auto jump = MoveClip("jump", 0.5f);
    Controller({idle.get(), jump.get()});
    Parameter("jump", AnimatorControllerParameterType::Trigger);
    State("idle").transitions.push_back(To("jump", {{AnimatorConditionMode::If, "jump"}}));
    AnimatorStateTransition back = To("idle");
    // Without conditions, the exit time alone decides when the way back is taken.
    back.hasExitTime = true;
    State("jump").transitions.push_back(back);
    Animator& a = Play();

    Frames(3);
    EXPECT_EQ(Current(a), "idle");
    a.SetTrigger("jump");
    Frames(1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("jump"));
    // A state answers to its bare name and to its name behind its own layer's, but not behind
    // another layer's.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Base.jump"));
    EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(0).IsName("Other.jump"));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 0.5f);

    Frames(4);  // the jump's 0.5 s are over: back to idle by exit time
    EXPECT_EQ(Current(a), "idle");
    Frames(8);  // the trigger was used up, so idle stays
    EXPECT_EQ(Current(a), "idle");
}

TEST_F(AnimatorTest, ConditionsCompareParametersByMode) {
    using T = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    struct Case {
        T type;
        M mode;
        float threshold;
        float value;
        bool taken;
    };
    // The pairs with equal numbers pin the edges: Greater is strict, so 2 against 2 is not taken,
    // and NotEqual fails on 0 against 0. For the Bool rows the threshold plays no part and a value
    // of 1 stands for true.
    const Case cases[] = {
        {T::Int, M::Equals, 3, 3, true},    {T::Int, M::Equals, 3, 2, false},  {T::Int, M::Greater, 2, 3, true},
        {T::Int, M::Greater, 2, 2, false},  {T::Int, M::Less, 2, 1, true},     {T::Int, M::NotEqual, 0, 0, false},
        {T::Float, M::Greater, 0.5f, 0.6f, true}, {T::Float, M::Less, 0.5f, 0.6f, false},
        {T::Bool, M::If, 0, 1, true},       {T::Bool, M::IfNot, 0, 1, false},  {T::Bool, M::IfNot, 0, 0, true},
    };
    auto a1 = MoveClip("a", 1.0f, WrapMode::Loop);
    auto b1 = MoveClip("b", 1.0f, WrapMode::Loop);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " mode " << static_cast<int>(c.mode)
                                        << " value " << c.value);
        // Starts from an empty controller, since Controller and Parameter only append: a leftover
        // first layer would keep State on the previous case's transitions.
        controller = AnimatorController();
        Controller({a1.get(), b1.get()});
        Parameter("p", c.type);
        State("a").transitions.push_back(To("b", {{c.mode, "p", c.threshold}}));
        Animator& a = Play();
        if (c.type == T::Int) a.SetInteger("p", static_cast<int>(c.value));
        if (c.type == T::Float) a.SetFloat("p", c.value);
        if (c.type == T::Bool) a.SetBool("p", c.value != 0.0f);
        // The parameter is set before the first frame, so a met condition already shows after one
        // step, while an unmet one leaves the default state a.
        Frames(1);
        EXPECT_EQ(Current(a), c.taken ? "b" : "a");
        // The rider goes before the next case overwrites the controller its animator points to.
        Object::Destroy(object);
        Frames(1);
    }
}

TEST_F(AnimatorTest, AnExitTimeTransitionCrossFadesAndRunsTheStateHooksInOrder) {
    std::vector<std::string> journal;
    auto a1 = MoveClip("a", 1.0f);
    auto b1 = MoveClip("b", 1.0f, WrapMode::Loop);
    auto c1 = MoveClip("c", 1.0f, WrapMode::Loop);
    Controller({a1.get(), b1.get(), c1.get()});
    Parameter("n", AnimatorControllerParameterType::Int);
    AnimatorStateTransition fade = To("b");
    fade.hasExitTime = true;
    // Counted in lengths of the clip, so 1.0 means the end of a, 1 s in.
    fade.exitTime = 1.0f;
    fade.duration = 0.5f;
    State("a").transitions.push_back(fade);
    // Needs n to be 1, and nothing but a's exit hook sets it. The move to c therefore proves that
    // a parameter written in a hook reaches the transitions.
    State("b").transitions.push_back(To("c", {{AnimatorConditionMode::Equals, "n", 1}}));
    State("a").behaviours.push_back(std::make_unique<HookJournal>(&journal, "a", "n"));
    State("b").behaviours.push_back(std::make_unique<HookJournal>(&journal, "b"));
    State("c").behaviours.push_back(std::make_unique<HookJournal>(&journal, "c"));
    Animator& a = Play();

    // 0.875 s, one frame short of the exit time.
    Frames(7);
    EXPECT_FALSE(a.IsInTransition(0));
    Frames(1);  // a reaches its end
    EXPECT_TRUE(a.IsInTransition(0));
    // During a fade the state being left stays the current one, and the target is reported as the
    // next.
    EXPECT_EQ(Current(a), "a");
    EXPECT_EQ(a.GetNextAnimatorStateInfo(0).name, "b");
    // 0.25 s into the 0.5 s fade, so both clips are reported and the incoming one, second in the
    // list, weighs 0.25 / 0.5 = 0.5.
    Frames(2);
    const auto clips = a.GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_FLOAT_EQ(clips[1].weight, 0.5f);
    Frames(2);  // the fade is over; leaving a sets n, which moves b on to c
    EXPECT_EQ(Current(a), "b");
    Frames(1);
    EXPECT_EQ(Current(a), "c");
    // The target is entered when the fade begins and the source is left when it ends, hence
    // enter:b before exit:a. The cut from b to c keeps the same order.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter:a", "enter:b", "exit:a", "enter:c", "exit:b"}));
}

TEST_F(AnimatorTest, ClipsWriteTransformAndRegisteredFieldsAndCrossFadesBlendThem) {
    AnimationClip low, high;
    low.name = "low";
    low.wrapMode = WrapMode::Loop;
    low.SetCurve("Arm", "Gauge", "scale", AnimationCurve::Constant(0, 1, 2));
    // An int field takes the nearest whole number: 1.6 becomes 2, where cutting off the fraction
    // would give 1. A bool field reads the 0.7 below as true.
    low.SetCurve("Arm", "Gauge", "count", AnimationCurve::Constant(0, 1, 1.6f));
    low.SetCurve("Arm", "Gauge", "lit", AnimationCurve::Constant(0, 1, 0.7f));
    low.SetCurve("Arm", "Gauge", "tint.a", AnimationCurve::Constant(0, 1, 0.25f));
    low.SetCurve("Arm", "Transform", "localPosition.y", AnimationCurve::Constant(0, 1, 3));
    // No child has this name. The curve must be passed over without disturbing the others.
    low.SetCurve("Missing", "Transform", "localPosition.y", AnimationCurve::Constant(0, 1, 9));
    high.name = "high";
    high.wrapMode = WrapMode::Loop;
    high.SetCurve("Arm", "Gauge", "scale", AnimationCurve::Constant(0, 1, 4));
    Controller({&low, &high});
    Animator& a = Play();
    // Made after the controller was assigned, so the curves have to find their targets later than
    // that, by the first frame.
    GameObject* arm = GameObject::Create("Arm", object->transform());
    Gauge* gauge = arm->AddComponent<Gauge>();

    Frames(1);
    EXPECT_FLOAT_EQ(gauge->scale, 2.0f);
    EXPECT_EQ(gauge->count, 2);
    EXPECT_TRUE(gauge->lit);
    EXPECT_FLOAT_EQ(gauge->tint.a, 0.25f);
    EXPECT_FLOAT_EQ(gauge->tint.r, 1.0f);  // other channels are left alone
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 3.0f);

    a.CrossFadeInFixedTime("high", 1.0f);
    // 0.5 s of a 1 s fade: 2 * 0.5 + 4 * 0.5 = 3.
    Frames(4);  // half way
    EXPECT_NEAR(gauge->scale, 3.0f, 1e-5f);
    Frames(4);
    EXPECT_FLOAT_EQ(gauge->scale, 4.0f);
}

TEST_F(AnimatorTest, PlayJumpsToATimeAndSpeedZeroHoldsThatFrame) {
    auto move = MoveClip("move", 2.0f);
    auto rest = MoveClip("rest", 1.0f, WrapMode::Loop);
    Controller({rest.get(), move.get()});
    Animator& a = Play();
    // The start time is a share of the clip's length: 0.5 of 2 s is 1 s, which is x = 1. At speed
    // 0 the pose is still written but time stands still.
    a.Play("move", 0, 0.5f);
    a.speed = 0.0f;
    Frames(3);
    EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    a.speed = 1.0f;
    // Goes on from the held 1 s, and 0.5 s more gives 1.5.
    Frames(4);
    EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 1.5f);
    a.Play("move");  // already playing: goes on
    Frames(1);
    EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 1.625f);
    // The state's time runs on to 2.625 s, a normalized time of about 1.31, while the pose stays
    // clamped at 2.
    Frames(8);  // a clip that does not loop holds its last frame
    EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 2.0f);
    EXPECT_GT(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // An explicit time restarts even the state already playing, unlike the call without one above.
    // One frame later x is 0.125.
    a.Play("Base.move", -1, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 0.125f);
}

TEST_F(AnimatorTest, AnOverrideControllerReplacesClipsByNameAndAssigningItStartsOver) {
    auto idle = MoveClip("idle", 1.0f, WrapMode::Loop);
    auto start = MoveClip("start", 6.0f);
    Controller({idle.get(), start.get()});
    Animator& a = Play();
    // Leaves the default state on purpose, so that being back in idle further down proves the
    // restart.
    a.Play("start");
    Frames(2);
    EXPECT_EQ(a.runtimeAnimatorController->animationClips().size(), 2u);

    // Each animator its own copies of the clips, as the game does before changing them.
    AnimatorOverrideController* own = RuntimeAssets::Create<AnimatorOverrideController>(&controller);
    std::vector<AnimationClip*> copies;
    // The clips come in the order of the states, so copies[1] is the copy of start. Overrides are
    // keyed by the original clip's name, which the copy shares.
    for (AnimationClip* clip : own->animationClips()) {
        copies.push_back(AnimationClip::Instantiate(*clip));
        own->Override(clip->name, copies.back());
    }
    copies[1]->length = 8.0f;
    EXPECT_EQ((*own)["start"], copies[1]);
    EXPECT_EQ((*own)["nothing"], nullptr);
    // Clearing first makes the assignment a change of controller, and the animator begins again
    // from the default state.
    a.runtimeAnimatorController = nullptr;
    a.runtimeAnimatorController = own;

    EXPECT_EQ(Current(a), "idle");  // back to the default state
    // Takes effect at once: the state info and the clip are read below without a frame in between.
    a.Play("start");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 8.0f);
    EXPECT_EQ(a.GetCurrentAnimatorClipInfo(0).at(0).clip, copies[1]);
    EXPECT_FLOAT_EQ(start->length, 6.0f);  // the shared clip is untouched
}

TEST_F(AnimatorTest, RebindReturnsToTheDefaultStateAndParameterValues) {
    auto idle = MoveClip("idle", 1.0f, WrapMode::Loop);
    auto run = MoveClip("run", 1.0f, WrapMode::Loop);
    Controller({idle.get(), run.get()});
    // The third value is the default, 0.5, which Rebind has to bring back after the 3.0 set below.
    controller.parameters.push_back({"speed", AnimatorControllerParameterType::Float, 0.5f});
    Animator& a = Play();
    a.SetFloat("speed", 3.0f);
    a.Play("run");
    Frames(2);
    a.Rebind();
    EXPECT_EQ(Current(a), "idle");
    EXPECT_FLOAT_EQ(a.GetFloat("speed"), 0.5f);
}

TEST_F(AnimatorTest, UnknownParametersAndStatesWarnAndChangeNothing) {
    auto idle = MoveClip("idle", 1.0f, WrapMode::Loop);
    Controller({idle.get()});
    Parameter("drive", AnimatorControllerParameterType::Float);
    Animator& a = Play();
    // A setter of the wrong type is treated like an unknown name: it warns, and the float keeps
    // its 0.
    a.SetInteger("drive", 2);  // a float parameter
    a.SetFloat("missing", 1.0f);
    a.Play("fly");
    EXPECT_FLOAT_EQ(a.GetFloat("drive"), 0.0f);
    EXPECT_EQ(Current(a), "idle");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no int parameter \"drive\""));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no float parameter \"missing\""));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no state \"fly\""));

    Animator* none = GameObject::Create("empty")->AddComponent<Animator>();
    Frames(1);  // no controller: nothing to play, nothing to fail
    EXPECT_EQ(none->layerCount(), 0);
}

TEST_F(AnimatorTest, ClipEventsFireOnceAtTheirTimeInEveryLoop) {
    auto loop = MoveClip("loop", 0.5f, WrapMode::Loop);
    loop->AddEvent({0.0f, "Ping", "", 0.0f, 0});
    loop->AddEvent({0.25f, "Count", "", 0.0f, 7});
    Controller({loop.get()});
    Play();
    // Sits on the animator's own object, which is where the clip's events look for their methods.
    Gauge* gauge = object->AddComponent<Gauge>();
    Frames(1);
    EXPECT_EQ(gauge->calls, (std::vector<std::string>{"Ping"}));
    // Times 0.25, 0.5, 0.75 and 1.0 pass in these frames. The last Ping is the start of the third
    // loop, reached exactly at the end of the eighth frame.
    Frames(7);  // 1 s: two loops
    EXPECT_EQ(gauge->calls, (std::vector<std::string>{"Ping", "Count:7", "Ping", "Count:7", "Ping"}));
}
