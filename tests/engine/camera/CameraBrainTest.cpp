#include "CameraFixture.h"

#include "engine/camera/CameraComposer.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraTransposer.h"
#include "engine/camera/MixingCamera.h"

using namespace engine;

TEST_F(CameraTest, TheBrainPicksTheHighestPriorityThenTheTopOfItsSubqueue) {
    VirtualCamera* a = Virtual("a", {1, 0, 0});
    VirtualCamera* b = Virtual("b", {2, 0, 0});
    VirtualCamera* low = Virtual("low", {3, 0, 0}, 5);
    brain->defaultBlend.style = BlendStyle::Cut;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);  // equal priorities: the one enabled last
    ExpectAt(camera->transform()->position(), Vector3(2, 0, 0));

    a->MoveToTopOfPrioritySubqueue();
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);

    low->priority = 11;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);

    low->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);

    // A copy made by instantiation keeps the settings and targets and, enabled last, goes on top.
    Transform* target = GameObject::Create("target")->transform();
    a->follow = target;
    a->lens.farClipPlane = 15000.0f;
    VirtualCamera* copy = Object::Instantiate(*a);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), copy);
    EXPECT_EQ(copy->follow.get(), target);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 15000.0f);
}

TEST_F(CameraTest, ANewLiveCameraIsBlendedToWithTheDefaultBlend) {
    EXPECT_EQ(brain->defaultBlend.style, BlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 2.0f);
    Virtual("from", {0, 0, 0});
    Frames(1);
    VirtualCamera* to = Virtual("to", {10, 0, 0});
    to->lens.fieldOfView = 40.0f;
    Frames(5);  // 0.5 s of 2 s: eased in-out, 15.6% of the way
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(brain->ActiveBlend()->BlendWeight(), 0.15625f, 1e-4f);
    EXPECT_NEAR(camera->transform()->position().x, 1.5625f, 1e-3f);
    Frames(5);
    EXPECT_NEAR(camera->transform()->position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 1e-3f);
    Frames(10);
    EXPECT_FALSE(brain->IsBlending());
    ExpectAt(camera->transform()->position(), Vector3(10, 0, 0));

    // A blend cut short by another change blends on from the view it had reached.
    VirtualCamera* third = Virtual("third", {10, 10, 0});
    Frames(10);
    third->gameObject()->SetActive(false);
    Frames(1);
    const float y = camera->transform()->position().y;
    EXPECT_GT(y, 4.0f);
    EXPECT_LT(y, 6.0f);
    EXPECT_EQ(brain->ActiveBlend()->from, nullptr);
}

TEST_F(CameraTest, FollowOffsetAimZonesAndNoiseShapeTheView) {
    Transform* target = GameObject::Create("car")->transform();
    target->SetPositionAndRotation({0, 0, 50}, Quaternion::Euler(0, 90, 0));  // facing +x
    VirtualCamera* vcam = Virtual("race", {0, 0, 0});
    auto* transposer = vcam->gameObject()->AddComponent<CameraTransposer>();
    transposer->followOffset = {0, 2, -10};
    auto* composer = vcam->gameObject()->AddComponent<CameraComposer>();
    composer->softZoneWidth = composer->softZoneHeight = 0.0f;  // aim straight at the target
    vcam->follow = target;
    vcam->lookAt = target;
    Frames(1);
    // Behind the car in its own axes, looking at it.
    ExpectAt(camera->transform()->position(), Vector3(-10, 2, 50));
    const Vector3 toTarget = (target->position() - camera->transform()->position()).normalized();
    EXPECT_NEAR(Vector3::Angle(camera->transform()->forward(), toTarget), 0.0f, 0.1f);

    // Inside a wide dead zone a moving target does not turn the camera.
    composer->deadZoneWidth = composer->softZoneWidth = 0.9f;
    const Quaternion before = camera->transform()->rotation();
    target->SetPosition({0, 0, 51});
    Frames(1);
    EXPECT_NEAR(Quaternion::Angle(camera->transform()->rotation(), before), 0.0f, 1e-3f);

    // Noise wobbles the view, not the virtual camera, and gains of 0 silence it.
    auto* noise = vcam->gameObject()->AddComponent<CameraNoise>();
    Frames(3);
    EXPECT_GT(Quaternion::Angle(camera->transform()->rotation(), vcam->transform()->rotation()), 0.01f);
    noise->amplitudeGain = noise->frequencyGain = 0.0f;
    Frames(1);
    EXPECT_NEAR(Quaternion::Angle(camera->transform()->rotation(), vcam->transform()->rotation()), 0.0f, 1e-3f);
}

// Round a loop the view rolls with the road under the target, so the road stays at the bottom of the picture;
// on a banked road the horizon stays level.
TEST_F(CameraTest, AViewThatRollsWithItsTargetKeepsTheWorldsUpUntilTheTargetTiltsFar) {
    Transform* target = GameObject::Create("car")->transform();
    VirtualCamera* vcam = Virtual("race", {0, 0, 0});
    vcam->gameObject()->AddComponent<CameraTransposer>()->followOffset = {0, 3, -8};
    auto* composer = vcam->gameObject()->AddComponent<CameraComposer>();
    composer->softZoneWidth = composer->softZoneHeight = 0.0f;
    composer->rollWithTarget = true;
    vcam->follow = target;
    vcam->lookAt = target;
    const struct {
        const char* pose;
        Vector3 euler;
        bool rolls;  // the view's up is the target's own
    } cases[] = {
        {"banked 14 degrees", {0, 0, 14}, false},
        {"climbing 20 degrees", {-20, 0, 0}, false},
        {"straight up a loop's side", {-90, 0, 0}, true},
        {"upside down at a loop's top", {-180, 0, 0}, true},
        {"coming down the far side", {-250, 30, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pose);
        target->SetPositionAndRotation({0, 50, 100}, Quaternion::Euler(c.euler));
        Frames(1);
        const Transform* view = camera->transform();
        const Vector3 toTarget = (target->position() - view->position()).normalized();
        EXPECT_NEAR(Vector3::Angle(view->forward(), toTarget), 0.0f, 0.1f) << "still aimed at the target";
        const Vector3 up = c.rolls ? target->up() : Vector3::up();
        // The view's up as near the wanted one as a camera aimed at the target can have it.
        const Vector3 wanted = (up - toTarget * Vector3::Dot(up, toTarget)).normalized();
        EXPECT_NEAR(Vector3::Angle(view->up(), wanted), 0.0f, 0.5f);
    }
    composer->rollWithTarget = false;
    Frames(1);
    EXPECT_GT(Vector3::Dot(camera->transform()->up(), Vector3::up()), 0.0f) << "without it the world's up, even upside down";
}

TEST_F(CameraTest, AMixingCameraAveragesItsChildrenByWeight) {
    GameObject* mixerObject = GameObject::Create("mixingCamera");
    auto* mixer = mixerObject->AddComponent<MixingCamera>();
    VirtualCamera* a = Virtual("a", {0, 0, 0}, 10, mixerObject->transform());
    VirtualCamera* b = Virtual("b", {8, 0, 0}, 10, mixerObject->transform());
    b->lens.fieldOfView = 80.0f;
    brain->defaultBlend.style = BlendStyle::Cut;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), mixer);  // its children are its own, not the brain's
    ExpectAt(camera->transform()->position(), Vector3(4, 0, 0));

    mixer->SetWeight(*a, 3.0f);
    Frames(1);
    ExpectAt(camera->transform()->position(), Vector3(2, 0, 0));
    EXPECT_NEAR(camera->fieldOfView, 65.0f, 1e-3f);

    mixer->SetWeight(*a, 0.0f);
    Frames(1);
    ExpectAt(camera->transform()->position(), Vector3(8, 0, 0));
    EXPECT_FLOAT_EQ(mixer->GetWeight(*b), 1.0f);
}
