/*
 * Drives the player's progress tracker through events, direct state changes and plain running
 * time, and checks what the rest of the game sees of it. The fixture builds a route of two nodes,
 * a spline and then a jump, and takes the tracker from the AI manager once the player has started.
 * Jump and spline events move the tracker between its states, and the vehicle manager derives its
 * flying answer from the tracker of the vehicle it currently holds. The last two tests let frames
 * pass, for the network check made at a progress report and for the countdown of the boost label.
 */
#include <any>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/race/progress/MonoCanvasHeadPlayer.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/ViewCode.h"
#include "game/vehicle/VehicleFixture.h"
#include "game/vehicle/jump/MonoFlyForCar2.h"
#include "game/world/ai/MyCarAIManager.h"

namespace {

// The player's tracker on a straight road with a jump stretch at its end.
class ProgressTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        engine::GameObject::Create("ui")->AddComponent<AbsUIManagerBase>()->Init();
        MyCarAIManager::Instance()->Init();
        Route({{0, 0, 0}, {0, 0, 200}, {0, 0, 400}}, {-6, 6});
        auto* route = level->GetComponent<MonoLevelStructForCar2>();
        jump = engine::GameObject::Create("jump", level->transform())->AddComponent<MonoFlyForCar2>();
        // The node is copied by value, so clearing the copy's spline leaves the road node intact.
        // The two proportions are set to 0.9 and 0.1 so that together they still make up one whole
        // route.
        LevelProgressNode flight = route->LevelProgressNodeList.front();
        flight.spline = nullptr;
        flight.fly = jump;
        flight.proportion = 0.1f;
        route->LevelProgressNodeList.front().proportion = 0.9f;
        route->LevelProgressNodeList.push_back(flight);
        player = StartPlayer("car_2000001", 2000001, {0, 0.2f, 20});
        player->gameObject()->GetComponent<CarForSelect>()->isCarColliderEnable = true;
        // The tracker is read after StartPlayer because it belongs to the started player. A failed
        // assertion in SetUp also keeps the test body from running on a null tracker.
        tracker = MyCarAIManager::Instance()->playerProgress.get();
        ASSERT_TRUE(tracker);
    }

    BikeControl* player = nullptr;
    MonoPlayerCarLevelProgress* tracker = nullptr;
    MonoFlyForCar2* jump = nullptr;
};

TEST_F(ProgressTest, AJumpOfTheRouteMakesTheVehicleFlyAndALandingOnARouteSplineEndsTheFlight) {
    // This jump is on no node of the route, so its event must leave the state as it was.
    auto* stranger = engine::GameObject::Create("elsewhere")->AddComponent<MonoFlyForCar2>();
    EventCenter::SendEvent(this, EventCode::Game_PlayerBeginJump, stranger);
    EXPECT_EQ(tracker->progressState, ProgressState::None) << "not a jump of this route";
    EventCenter::SendEvent(this, EventCode::Game_PlayerBeginJump, jump);
    EXPECT_EQ(tracker->progressState, ProgressState::Fly);
    // Taken by reference, so that the address sent below is that of the live node and not of a
    // copy.
    auto& route = BikeControlManager::I()->levelStruct->LevelProgressNodeList;
    EventCenter::SendEvent(this, EventCode::Game_PlayerChangeSpline, &route.front());
    EXPECT_EQ(tracker->progressState, ProgressState::Fly) << "a route node is the tracker's own hand-over";
    // The same event code carries two kinds of payload. The pointer to a node above left the
    // flight running, while the pointer to the node's spline counts as the landing.
    EventCenter::SendEvent(this, EventCode::Game_PlayerChangeSpline, route.front().spline.get());
    EXPECT_EQ(tracker->progressState, ProgressState::Spline);
}

TEST_F(ProgressTest, TheFlightTheManagerReportsIsTheTrackerOfThePlayersVehicleNow) {
    BikeControlManager* manager = BikeControlManager::I();
    // The state is set directly, without an event, so that only the manager's lookup is under test
    // here.
    tracker->progressState = ProgressState::Fly;
    EXPECT_TRUE(manager->IsFlying());
    engine::GameObject* other = Vehicle("car_2000001", {5, 0.2f, 20});
    // From here the manager holds another vehicle while the first tracker stays in Fly. An answer
    // cached from the first vehicle would show up as a wrong true below.
    manager->bikeControl = other->GetComponent<BikeControl>();
    EXPECT_FALSE(manager->IsFlying()) << "the new vehicle has no tracker yet";
    auto* second = other->AddComponent<MonoPlayerCarLevelProgress>();
    second->progressState = ProgressState::Fly;
    EXPECT_TRUE(manager->IsFlying());
    second->progressState = ProgressState::Spline;
    EXPECT_FALSE(manager->IsFlying()) << "not the first vehicle's tracker, which still flies";
    // The component goes at once and not at the end of the frame, so the next question meets a
    // vehicle whose tracker has just vanished.
    engine::Object::DestroyImmediate(second);
    EXPECT_FALSE(manager->IsFlying());
}

TEST_F(ProgressTest, ALostNetworkAtATenthsReportStopsTheGameAndShowsTheNoNetworkScreen) {
    InputManager::Instance()->SetHandThrottleInput(true);
    Frames(30);  // the race screen has checked the network as it showed
    engine::Settings::Set("network", "none");
    // The record starts with the single entry 0, so a second entry means that a new report has
    // been made while the network is gone.
    tracker->beenSendFPSDic = {0};
    // Runs for at most 1200 frames, 20 s of driving, and stops on the frame that adds the entry,
    // so the checks below see the state right after the report.
    for (int i = 0; i < 60 * 20 && tracker->beenSendFPSDic.size() < 2; ++i) Frames(1);
    ASSERT_EQ(tracker->beenSendFPSDic.size(), 2u) << "a tenth of the way reported";
    EXPECT_EQ(engine::Time::timeScale(), 0);
    bool asked = false;
    // Empty places in the view list are skipped. The screen counts as opened if it is in the list
    // or, by the next line, if the log shows that it was asked for but had no template.
    for (const auto& view : AbsUIManagerBase::Instance()->viewList) asked |= view && *view->ViewCode_ == ViewCode::ViewNoNetwork_;
    for (const auto& entry : engine::Log::Entries()) asked |= entry.message == "UI: no template for screen " + ViewCode::ViewNoNetwork_.Path;
    EXPECT_TRUE(asked) << "the no-network screen opened";
}

TEST_F(ProgressTest, TheNosLabelCountsTheBoostDownAndHidesWhenTheBarIsEmpty) {
    Frames(2);
    MonoCanvasHeadPlayer* label = tracker->playerHeadNOSInfo.get();
    ASSERT_TRUE(label) << "the label came with the player";
    ASSERT_TRUE(label->canvas);
    EXPECT_FALSE(label->canvas->enabled()) << "hidden until a boost";
    EXPECT_EQ(label->transform()->parent(), player->transform());
    label->SetNosTime(5);
    std::vector<std::string> shown;
    // Each value is read before its second runs, so the passes read 5, 4, 3, 2 and 1 with 60
    // frames after each.
    for (int second = 0; second < 5; ++second) {
        shown.push_back(label->text_time->text);
        EXPECT_TRUE(label->canvas->enabled()) << second;
        Frames(60);
    }
    // The loop has used exactly 300 frames. One more takes the label past the end of its fifth
    // second.
    Frames(1);
    EXPECT_EQ(shown, (std::vector<std::string>{"00:05", "00:04", "00:03", "00:02", "00:01"}));
    EXPECT_FALSE(label->canvas->enabled()) << "hidden at 5 s";
    EXPECT_FLOAT_EQ(label->rectTransformNOSTimerImage->sizeDelta().x, label->minSize.x);
    // Half a second is shown in whole seconds as 00:00, yet the label keeps its value for a full
    // second, which is why 61 frames pass before the check.
    label->SetNosTime(0.5f);
    EXPECT_EQ(label->text_time->text, "00:00");
    Frames(61);
    EXPECT_FALSE(label->canvas->enabled()) << "a short boost shows one value for a second";
}

}  // namespace
