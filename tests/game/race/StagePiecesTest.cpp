/*
 * Checks the small parts of the race's start sequence one at a time, each on bare game objects
 * without a level. The countdown test plays a short timeline made in code and counts the events
 * that its clip sends. The other tests set public fields, run a frame or call the method directly,
 * and then read the transform, text or camera that the part has written. The timeline is owned by
 * the test and handed to the director as a plain pointer, so it has to live as long as the
 * director plays.
 */
#include <any>
#include <cmath>
#include <memory>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/anim/timeline/TimelineTracks.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/graphics/Canvas.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/race/timeline/CameraControlManager.h"
#include "game/race/timeline/MonoStartCount.h"
#include "game/race/timeline/MonoTimeLineStagenode.h"
#include "game/race/timeline/MyTimeLineEventSender.h"
#include "game/race/timeline/TimelineTransOffset.h"
#include "support/IsolatedTest.h"

namespace {

using engine::Vector3;
using StagePiecesTest = IsolatedTest;

// A timeline of 6 s with a count-down clip from 1 s to 3 s.
std::unique_ptr<engine::TimelineAsset> CountDownTimeline() {
    auto timeline = std::make_unique<engine::TimelineAsset>();
    auto track = std::make_unique<engine::PlayableTrack>();
    engine::PlayableTrackClip clip;
    // The clip lies well inside the 6 s, so both its start and its end are passed while the
    // timeline is still running.
    clip.start = 1;
    clip.duration = 2;
    clip.asset = std::make_unique<MyTimeLineEventSender>();
    // The clip owns its asset through a unique pointer, so it has to be moved into the track and
    // cannot be copied.
    track->clips.push_back(std::move(clip));
    timeline->tracks.push_back(std::move(track));
    timeline->fixedDuration = 6;
    return timeline;
}

TEST_F(StagePiecesTest, ACountDownClipAnnouncesItsStartAndItsEndOnceEach) {
    int begun = 0, finished = 0;
    EventCenter::AddListener(EventCode::Game_BeginCountDown, EventHandler(this, [&](const std::any&, const KTEventArgs&) { ++begun; }));
    EventCenter::AddListener(EventCode::Game_CountDownFinish, EventHandler(this, [&](const std::any&, const KTEventArgs&) { ++finished; }));
    auto timeline = CountDownTimeline();
    auto* stage = engine::GameObject::Create("stage");
    auto* director = stage->AddComponent<engine::PlayableDirector>();
    director->playableAsset = timeline.get();
    // Playing on awake is switched off, so that time starts to count with BeginPlay and the frame
    // counts below can be matched to the clip.
    director->playOnAwake = false;
    auto* node = stage->AddComponent<MonoTimeLineStagenode>();
    node->BeginPlay();
    EXPECT_EQ(node->director.get(), director) << "the director on its own object";
    // The stops are at 0.5 s, before the clip, at 1.5 s, inside it, and at 7.5 s, after the whole
    // timeline. The last stop shows that neither event is sent again.
    Frames(30);
    EXPECT_EQ(begun, 0);
    Frames(60);
    EXPECT_EQ(begun, 1);
    Frames(60 * 6);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(finished, 1);

    // The jump to 4 s lands behind the end of the clip at 3 s, so skipping passes over the
    // countdown.
    node->Skip();
    EXPECT_DOUBLE_EQ(director->time(), 4) << "the default skip time";
}

TEST_F(StagePiecesTest, TheOffsetGlueFollowsItsTargetAndCarriesTheVehicleOnlyWithATarget) {
    auto* target = engine::GameObject::Create("target");
    auto* car = engine::GameObject::Create("car");
    auto* glue = engine::GameObject::Create("glue")->AddComponent<TimelineTransOffset>();
    glue->carObject = car;
    glue->followOffset = {0, 1, -3};
    // The target is turned by 90 degrees to tell world axes from its own. On world axes (10, 0, 5)
    // plus (0, 1, -3) gives (10, 1, 2); on the turned axes the 3 units would change x and leave z
    // at 5.
    target->transform()->SetPositionAndRotation({10, 0, 5}, engine::Quaternion::Euler(0, 90, 0));
    Frames(1);
    EXPECT_EQ(glue->transform()->position(), Vector3::zero()) << "without a target nothing moves";
    EXPECT_EQ(car->transform()->position(), Vector3::zero());
    // From here the glue takes the target's position itself, while the offset is applied to the
    // vehicle alone.
    glue->targetObject = target;
    Frames(1);
    EXPECT_EQ(glue->transform()->position(), Vector3(10, 0, 5));
    EXPECT_EQ(car->transform()->position(), Vector3(10, 1, 2)) << "the offset on the world axes";
}

TEST_F(StagePiecesTest, TheStartCountShowsItsWordAtItsScaleAndColour) {
    auto* label = engine::GameObject::Create("count");
    auto* canvas = engine::GameObject::Create("canvas")->AddComponent<engine::Canvas>();
    label->transform()->SetParent(canvas->transform(), false);
    auto* text = label->AddComponent<engine::Text>();
    auto* count = label->AddComponent<MonoStartCount>();
    count->startCount = {"3", "2", "1", "GO"};
    // The count is an index from zero into the words, so 3 picks the fourth one, GO.
    count->count = 3;
    count->scale = 1.5f;
    Frames(1);
    EXPECT_EQ(text->text, "GO");
    EXPECT_EQ(label->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    // The colour channels were left at their defaults. They are held on a scale up to 255 and
    // reach the text divided down to 1.
    EXPECT_EQ(text->color, engine::Color(1, 1, 1, 1)) << "255s are white, opaque";
    // The alpha is read again on each frame, so a timeline can fade the word by changing this
    // field.
    count->alpha = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(count->currentColor.a, 0);
}

TEST_F(StagePiecesTest, TheAttractCameraStartsBesideItsCircleFacingAcross) {
    auto* camera = engine::GameObject::Create("attract")->AddComponent<CameraMovement>();
    // Update is called directly and the clock is read right after it. The path depends on real
    // time, so the small gap between the two readings is covered by the tolerances.
    camera->Update();
    const float t = engine::Time::realtimeSinceStartup();
    // The camera circles with a radius of 15 and sways in height between 4 and 8. At t = 0 it
    // would stand at x = 15 and y = 6 with a heading of -90 degrees, which reads as 270.
    EXPECT_NEAR(camera->transform()->position().x, 15 * std::cos(t / 4), 1e-3f);
    EXPECT_NEAR(camera->transform()->position().y, 2 * std::sin(t / 4) + 6, 1e-3f);
    // Euler angles are read from 0 to 360, while fmod keeps the sign of its input. Adding two full
    // turns keeps the value positive for roughly the first 43 s of running time.
    EXPECT_NEAR(camera->transform()->eulerAngles().y, std::fmod(-14.5f * t - 90 + 720, 360), 0.05f);
}

TEST_F(StagePiecesTest, TheStartCamerasShareOneFollowTarget) {
    auto* manager = engine::GameObject::Create("cameras")->AddComponent<CameraControlManager>();
    manager->virtualCamera = engine::GameObject::Create("a")->AddComponent<engine::VirtualCamera>();
    manager->beforeGameStartCamera = engine::GameObject::Create("b")->AddComponent<engine::VirtualCamera>();
    // The handler is called directly with an empty payload, so it must manage without any data
    // about the player.
    manager->OnPlayerRegister({}, KTEventArgs());
    ASSERT_TRUE(manager->camFollowTarget);
    EXPECT_EQ(manager->camFollowTarget->name, "camFollowTarget");
    // One camera is checked by what it follows and the other by what it looks at. Both must point
    // to the same transform, or the view would jump when one takes over from the other.
    EXPECT_EQ(manager->virtualCamera->follow.get(), manager->camFollowTarget->transform());
    EXPECT_EQ(manager->beforeGameStartCamera->lookAt.get(), manager->camFollowTarget->transform());
}

}  // namespace
