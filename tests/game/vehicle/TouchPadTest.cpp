/*
 * Follows touch input from the finger to what it controls: the drag ratio, the throttle, the start
 * of the race, the steering target and the small bursts shown for taps. The pad's tests hand
 * pointer events straight to DragToMoveCar and read InputManager or BikeControlManager afterwards.
 * The burst tests feed raw touches instead and let frames carry them to InputManager. Many checks
 * depend on exact frame counts, since a touch, a release and a ban on bursts each last over
 * several frames.
 */
#include "VehicleFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/events/PointerEventData.h"
#include "game/race/BossManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/ViewCode.h"
#include "game/vehicle/MonoAutoRecycleForClickParticleEffect.h"
#include "game/vehicle/DragToMoveCar.h"

namespace {

using engine::Vector2;

class TouchPad : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        pad = engine::GameObject::Create("carController")->AddComponent<DragToMoveCar>();
        // Fixes the width that the drag cases are worked out from, whatever the real screen is.
        pad->SetScreenWidth(1080);
        EventCenter::AddListener(EventCode::Game_LevelBegin, {this, [this](const std::any&, const KTEventArgs&) { ++begins; }});
    }

    engine::PointerEventData At(float x, engine::GameObject* target) {
        engine::PointerEventData data;
        data.position = {x, 500};
        data.pointerCurrentRaycast.gameObject = target;
        return data;
    }

    DragToMoveCar* pad = nullptr;
    int begins = 0;
};

TEST_F(TouchPad, TheFingersPlaceAcrossTheScreenIsTheDragRatio) {
    // The ratio is the distance from the middle divided by 0.55 of half the width, held within -1
    // and 1. At 1080 wide that is 297: 837 - 540 = 297 gives 1, 688.5 gives 0.5, and the edge at
    // 1080 would give 1.82 but stays at 1.
    struct Case {
        float x, ratio;
    } cases[] = {{540, 0}, {837, 1}, {243, -1}, {1080, 1}, {0, -1}, {540 + 0.55f * 540 * 0.5f, 0.5f}};
    for (const Case& c : cases) {
        auto data = At(c.x, pad->gameObject());
        pad->OnDrag(data);
        EXPECT_NEAR(c.ratio, InputManager::Instance()->dragPointRatio(), 1e-3f) << c.x;
    }
}

TEST_F(TouchPad, TheFirstPressStartsTheRaceOnceAndHoldsTheThrottleUntilNoFingerIsLeft) {
    auto press = At(700, pad->gameObject());
    pad->OnPointerDown(press);
    EXPECT_EQ(1, begins);
    EXPECT_EQ(1, InputManager::Instance()->throttleInput());
    pad->OnPointerUp(press);
    pad->OnPointerDown(press);
    EXPECT_EQ(1, begins) << "later presses only hold the throttle";

    // A press that lands on another element does nothing.
    auto elsewhere = At(700, engine::GameObject::Create("button"));
    // The throttle is put back to 0 first; otherwise the earlier press would hide whether this one
    // did anything.
    InputManager::Instance()->SetHandThrottleInput(false);
    pad->OnPointerDown(elsewhere);
    EXPECT_EQ(0, InputManager::Instance()->throttleInput());

    // Released while a second finger still touches: the throttle stays.
    pad->OnPointerDown(press);
    engine::Input::FeedTouchDown(2, {100, 100});
    Frames(1);
    pad->OnPointerUp(press);
    // Two frames are as long as a normal release takes, so a throttle still at 1 is held by the
    // second finger and not merely by the delay.
    Frames(2);
    EXPECT_EQ(1, InputManager::Instance()->throttleInput());
    engine::Input::FeedTouchUp(2, {100, 100});
    // The second touch has to end in a frame of its own before the next release can find no finger
    // left.
    Frames(1);
    pad->OnPointerUp(press);
    Frames(1);
    EXPECT_EQ(1, InputManager::Instance()->throttleInput()) << "lets go only after two ends of frame";
    Frames(1);
    EXPECT_EQ(0, InputManager::Instance()->throttleInput());
}

TEST_F(TouchPad, ADragMovesThePlayersLateralTargetAcrossTheRoadByTheRatio) {
    Route({{0, 0, 0}, {0, 0, 1500}, {0, 0, 3000}}, {-6, 6});
    // These are the steps of StartPlayer without its final Game_LevelBegin, because here the first
    // press has to start the race.
    EventCenter::SendEvent(this, EventCode::Game_LevelLoadFinish, level);
    engine::GameObject* car = Vehicle("car_2000002", {0, 0.2f, 5});
    car->GetComponent<CarForSelect>()->InitByConfig(Record(2000002), true, false);
    EventCenter::SendEvent(this, EventCode::Game_PlayerCarRegister, car->GetComponent<BikeControl>());

    auto press = At(540, pad->gameObject());
    pad->OnPointerDown(press);  // starts the race
    ASSERT_EQ(1, begins);
    // The target is the ratio times the 6 from the middle to the road's edge: 837 gives 6, 243
    // gives -6, and 688.5 gives 0.5 * 6 = 3.
    for (auto [x, target] : {std::pair{837.0f, 6.0f}, {243.0f, -6.0f}, {540.0f + 0.55f * 270, 3.0f}}) {
        auto drag = At(x, pad->gameObject());
        pad->OnDrag(drag);
        Steps(1);
        EXPECT_NEAR(target, BikeControlManager::I()->followTarget->motionOffset.x, 1e-3f) << x;
    }
    // The last target, 3, stays in force for these four seconds. The position is read in the space
    // of the nearest route point, where x is the distance to the side.
    Steps(50 * 4);
    EXPECT_NEAR(3.0f, BikeControlManager::I()->nearestPoint->transform()->InverseTransformPoint(car->transform()->position()).x, 0.6f)
        << "the vehicle went there";
}

// The grants cover 0 to 5 s and 2 to 7 s. At 6 s the throttle would be off if the first grant's
// end cancelled the second, and after 7 s it would still be on if their lengths were added up to
// 10 s.
TEST_F(TouchPad, AutoThrottleGrantsRunSideBySide) {
    InputManager* input = InputManager::Instance();
    input->SetAutoThrottleInput(5);
    Frames(120, 1.0 / 60);  // 2 s
    input->SetAutoThrottleInput(5);
    Frames(60 * 4, 1.0 / 60);
    EXPECT_EQ(1, input->throttleInput()) << "6 s: the second grant runs until 7 s";
    Frames(60 + 2, 1.0 / 60);
    EXPECT_EQ(0, input->throttleInput());
}

}  // namespace

namespace {

using RaceStart = VehicleTest;

TEST_F(RaceStart, ANormalLevelOpensTheRaceScreenAndABossLevelLeavesItToItsCountDown) {
    auto raceScreens = [] {
        int count = 0;
        // Entries can be null, so each is tested before its ViewCode_ is read.
        for (const auto& view : AbsUIManagerBase::Instance()->viewList) count += view && *view->ViewCode_ == ViewCode::Game;
        return count;
    };
    for (bool boss : {false, true}) {
        BossManager::Instance()->isOpenBossLevel = boss;
        // Counted anew in each round, so a race screen left in the list by the normal level does
        // not count for the boss level.
        const int before = raceScreens();
        EventCenter::SendEvent(this, EventCode::Game_LevelBegin);
        Frames(1);
        EXPECT_EQ(raceScreens() - before, boss ? 0 : 1) << (boss ? "boss" : "normal");
        EventCenter::SendEvent(this, EventCode::Asset_ReleaseCurrentLevel);
    }
}

}  // namespace

namespace {

// The overrides are empty, so the view needs no elements and serves to carry the ViewCode_ that
// Top gives it.
class BareScreen : public AbsViewBase {
protected:
    void InitViewElement() override {}
    void RegisterEvent() override {}
    void DrawView() override {}
    void CleanUp() override {}
};

class ClickEffects : public VehicleTest {
protected:
    void Tap(engine::Vector2 at) {
        engine::Input::FeedTouchDown(1, at);
        Frames(1);
        engine::Input::FeedTouchUp(1, at);
        Frames(2);  // the frame it ends in still counts the touch
    }
    // No screen templates here: a bare screen goes on top of the manager's list.
    static void Top(const ViewCode& code) {
        auto* view = engine::GameObject::Create(code.Path)->AddComponent<BareScreen>();
        // The view keeps the address, so the code passed in must outlive it, as ViewCode::Main and
        // ViewCode::Game do; a temporary would leave the pointer dangling.
        view->ViewCode_ = &code;
        AbsUIManagerBase::Instance()->viewList.push_back(view);
    }
    static int Shown() {
        int n = 0;
        for (const auto& e : InputManager::Instance()->effectHash) n += e && e->gameObject()->activeSelf();
        return n;
    }
};

TEST_F(ClickEffects, AShortTapShowsAPooledBurstExceptOverTheRaceScreen) {
    InputManager* input = InputManager::Instance();
    Top(ViewCode::Main);
    Tap({100, 200});
    ASSERT_EQ(1, Shown());
    EXPECT_EQ("ClickEffect_1", input->effectHash[0]->gameObject()->name);
    Frames(60);  // its 0.8 s run out
    EXPECT_EQ(0, Shown());
    EXPECT_EQ(1u, input->clickEffectStack.size()) << "back in the pool";
    Tap({100, 200});
    EXPECT_EQ(1u, input->effectHash.size()) << "the pooled one plays again";

    Top(ViewCode::Game);
    // The burst of the tap before runs out here; otherwise Shown would still count it and the race
    // screen would seem to allow bursts.
    Frames(60);
    Tap({100, 200});
    EXPECT_EQ(0, Shown()) << "no bursts over the race";

    Top(ViewCode::Main);
    input->HideAllCurrentClickEffect();
    // A tap takes three frames, one down and two after the release, so it fits entirely within the
    // ban.
    Tap({100, 200});  // within the three banned frames
    EXPECT_EQ(0, Shown());
    Frames(2);
    Tap({100, 200});
    EXPECT_EQ(1, Shown());

    // Nine at once: the pool keeps eight.
    Frames(60);
    // Nine taps take 27 frames, about 0.45 s at 60 frames a second. That is shorter than a burst's
    // 0.8 s, so the first is still showing when the ninth starts and none can be reused in
    // between.
    for (int i = 0; i < 9; ++i) Tap({10.0f * i, 200});
    Frames(60);
    EXPECT_EQ(InputManager::PoolSize, input->clickEffectStack.size());
}

}  // namespace
