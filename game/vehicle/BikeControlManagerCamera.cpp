// The player's camera rig: the race camera inside its mixing camera, the pre-start camera, the cross-fades
// that hide spline changes, the landing dip, the NOS pull-back and the bend shift.
#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraComposer.h"
#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/frame/managers/Frame.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/race/route/LevelProgressNode.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/visuals/MonoMotorGestureController.h"

using engine::Mathf;
using engine::Vector3;

namespace {

// Gives null both when the path finds no object and when the object lacks the component, so
// callers need a single test.
template <class T>
T* ComponentOn(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

// Runs `action` at the end of the next physics step.
engine::Task<> AfterPhysicsStep(std::function<void()> action) {
    // The action is taken by value, so the coroutine owns it while suspended; a reference could
    // dangle by the time the step is over.
    co_await engine::NextFixedUpdate();
    action();
}

// In spite of the name, the wait is for a physics step and not for a rendered frame. Cameras and
// vehicle may be gone by then, so the actions passed in test what they captured.
void WaitForNextFrame(std::function<void()> action) {
    MonoAssist::Instance()->StartCoroutine(AfterPhysicsStep(std::move(action)));
}

}  // namespace

void BikeControlManager::SetCameraAttribute() {
    beforeGameStartCamera = ComponentOn<engine::VirtualCamera>("cm_player_before_begin");
    mixingCamera = ComponentOn<engine::MixingCamera>("mixingCamera");
    virtualCamera = ComponentOn<engine::VirtualCamera>("mixingCamera/cm_player");
    // Without the race camera there is no baseline to read, and the code below would have nothing
    // to work on.
    if (!virtualCamera) return;
    engine::GameObject* race = virtualCamera->gameObject();
    impulseListener = race->GetComponent<engine::ImpulseListener>();
    cameraNoise = race->GetComponent<engine::CameraNoise>();
    // The race camera never shakes by noise: nothing raises these again.
    if (cameraNoise) cameraNoise->amplitudeGain = cameraNoise->frequencyGain = 0;
    cameraTransposer = race->GetComponent<engine::CameraTransposer>();
    // This offset and the field of view below are the rest values that the bend shift and the NOS
    // pull-back return to. They must be read while the camera is still at rest, or a shifted view
    // would become the new normal.
    if (cameraTransposer) cameraOriOffset = cameraTransposer->followOffset;
    cameraOriFOV = virtualCamera->lens.fieldOfView;
    tempCamReduceDic.clear();
    OnPerformanceChange();
}

// Reads no quality setting: whatever the event reported, both cameras get the same far plane.
// Setup and vehicle registration call it too, so it must work with either camera missing.
void BikeControlManager::OnPerformanceChange() {
    for (engine::VirtualCamera* camera : {beforeGameStartCamera.get(), virtualCamera.get()}) {
        if (camera) camera->lens.farClipPlane = 15000;
    }
}

void BikeControlManager::SetBeforeGameCam() {
    // Stays on top until OnLevelBegin raises the mixing camera in the same way.
    if (beforeGameStartCamera) beforeGameStartCamera->MoveToTopOfPrioritySubqueue();
}

void BikeControlManager::SetCamShake(bool isShake) {
    // Switches the race camera's response to impulses; the impulse source itself is left alone.
    if (impulseListener) impulseListener->SetEnabled(isShake);
}

// Touches only the noise gains, and only while there is no vehicle or the camera control is off.
// The follow offset is handled by the bend shift methods below.
void BikeControlManager::CalculateCameraOffset() {
    if ((!bikeControl || !isCamAndGestureControl) && cameraNoise) {
        cameraNoise->amplitudeGain = cameraNoise->frequencyGain = 0;
    }
}

MonoMotorGestureController* BikeControlManager::motorGesture() {
    if (!bikeControl) return nullptr;
    // The owner is compared as well, so a new vehicle gets its own controller even if the old
    // vehicle still exists.
    if (!motorGesture_ || motorGesture_->gameObject() != bikeControl->gameObject()) {
        motorGesture_ = bikeControl->gameObject()->GetComponent<MonoMotorGestureController>();
    }
    return motorGesture_.get();
}

// --- Bend shift ---------------------------------------------------------------------------------------------

namespace {

float ShiftShare(float speedPerSecond) { return Mathf::Clamp01(engine::Time::fixedDeltaTime() * speedPerSecond); }

}  // namespace

void BikeControlManager::ApplyCameraOffsetX(float offset) {
    // Below the minimum speed the offset is left where it is; bringing it back is the work of
    // ResetCameraOffset.
    if (!virtualCamera || !cameraTransposer || !bikeControl || bikeControl->speed < minCameraChangeSpeed) return;
    const float x = Mathf::Clamp(offset, -maxCameraShift, maxCameraShift);
    Vector3& o = cameraTransposer->followOffset;
    // An offset of 5 is clamped to 3, and from rest with a share of 0.07 the first step moves x to
    // 0.21 and the second to about 0.41. Height and distance ease towards their rest values in the
    // same step.
    o = Vector3::Lerp(o, {x, cameraOriOffset.y, cameraOriOffset.z}, ShiftShare(cameraShiftSpeed));
}

// Has no speed test, unlike the shift itself, so the view can return to the middle even when the
// vehicle is slow or gone.
void BikeControlManager::ResetCameraOffset() {
    if (!virtualCamera || !cameraTransposer) return;
    Vector3& o = cameraTransposer->followOffset;
    o = Vector3::Lerp(o, cameraOriOffset, ShiftShare(cameraShiftSpeed));
}

void BikeControlManager::ApplyCameraFOV() {
    if (!virtualCamera || !bikeControl || bikeControl->speed < minCameraChangeSpeed) return;
    float& fov = virtualCamera->lens.fieldOfView;
    // Going from 60 towards 75 with a share of 0.07, the first step gives 61.05.
    fov = Mathf::Lerp(fov, maxCameraFOV, ShiftShare(cameraShiftSpeed));
}

void BikeControlManager::ResetCameraFOV() {
    if (!virtualCamera) return;
    float& fov = virtualCamera->lens.fieldOfView;
    fov = Mathf::Lerp(fov, cameraOriFOV, ShiftShare(cameraShiftSpeed));
}

// --- NOS pull-back ------------------------------------------------------------------------------------------

void BikeControlManager::OnNosCameraAnim(float seconds) {
    // Two tweens writing the same follow offset would fight, so the earlier one goes first. The
    // new pull starts from the offset the camera has at that moment.
    tweenCamNosEffect.Kill();
    if (!cameraTransposer) return;
    engine::Ref<engine::CameraTransposer> transposer = cameraTransposer;
    // Getter and setter hold a reference of their own, so a tween that outlives the transposer
    // reads zero and writes nothing.
    auto get = [transposer] { return transposer ? transposer->followOffset : Vector3{}; };
    auto set = [transposer](Vector3 v) {
        if (transposer) transposer->followOffset = v;
    };
    // For 1.5 seconds the pull takes 0.5 and the return 1, since the return lasts at least one
    // second. For 6 seconds they take 1 and 5.
    const float out = std::min(seconds / 3, 1.0f);
    tweenCamNosEffect = engine::Tweens::To(get, set, cameraNosEffectOffset, out).SetTarget(*transposer).OnComplete(
        [this, get, set, seconds, out] {
            // The return goes into the same handle, so a new NOS request can stop either half.
            tweenCamNosEffect = engine::Tweens::To(get, set, cameraOriOffset, std::max(seconds - out, 1.0f));
        });
}

// --- Spline-change blends -----------------------------------------------------------------------------------

void BikeControlManager::SetWeight(engine::VirtualCamera& cam, float weight) {
    if (mixingCamera) mixingCamera->SetWeight(cam, weight);
}

float BikeControlManager::Weight(engine::VirtualCamera& cam) const {
    return mixingCamera ? mixingCamera->GetWeight(cam) : 0.0f;
}

// Clones the race camera and strips its targets, so the copy holds still. The callers have to make
// sure that both the race camera and the mixing camera exist.
engine::VirtualCamera* BikeControlManager::NewTempCamera(const char* name) {
    engine::GameObject* go = engine::Object::Instantiate(*virtualCamera->gameObject());
    auto* cam = go->GetComponent<engine::VirtualCamera>();
    cam->follow = nullptr;
    cam->lookAt = nullptr;
    go->name = name;
    if (engine::Camera* main = Frame::MainCamera()) {
        // The main camera's pose is what the player sees, including a blend in progress, so the
        // copy takes over without a jump. With no main camera the clone keeps the pose it was
        // created with.
        go->transform()->SetPositionAndRotation(main->transform()->position(), main->transform()->rotation());
    }
    go->SetActive(true);
    // Becoming a child of the mixing camera lets the copy take a weight, and the true keeps its
    // world pose through the move.
    go->transform()->SetParent(mixingCamera->transform(), true);
    return cam;
}

void BikeControlManager::KillCamAnim() {
    // Completing a fade-out removes its copy from the list, so walk a copy of it.
    auto fading = tempCamReduceDic;
    for (auto& [cam, tween] : fading) tween.Kill(true);
    // Sweeps out entries whose camera was destroyed by other means, for which the fade's own
    // clean-up may not have run.
    std::erase_if(tempCamReduceDic, [](const auto& entry) { return !entry.first; });
}

// Hands the whole view to one camera: the other fades are completed and each remaining child, the
// race camera included, drops to 0. The fades have to end first, because a running one would write
// its weight back on its next tick.
void BikeControlManager::SetOtherCamZero(engine::VirtualCamera& cam, float weight) {
    auto fading = tempCamReduceDic;
    for (auto& [other, tween] : fading) {
        if (other.get() != &cam) tween.Kill(true);
    }
    for (engine::VirtualCameraBase* child : mixingCamera->ChildCameras()) {
        mixingCamera->SetWeight(*child, child == &cam ? weight : 0.0f);
    }
}

// Lowers the weight to 0 and then destroys the copy, so a caller must not keep a bare pointer to
// it. The list entry is what lets KillCamAnim and SetOtherCamZero end the fade early.
void BikeControlManager::FadeOutTempCamera(engine::VirtualCamera& cam, float from, float duration) {
    engine::Ref<engine::VirtualCamera> copy(cam);
    engine::Ref<engine::MixingCamera> mixer = mixingCamera;
    SetWeight(cam, from);
    engine::TweenHandle fade =
        engine::Tweens::To([copy, mixer] { return copy && mixer ? mixer->GetWeight(*copy) : 0.0f; },
                           [copy, mixer](float w) {
                               if (copy && mixer) mixer->SetWeight(*copy, w);
                           },
                           0.0f, duration)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([this, copy] {
                std::erase_if(tempCamReduceDic, [&](const auto& entry) { return entry.first == copy || !entry.first; });
                if (copy) engine::Object::Destroy(copy->gameObject());
            });
    tempCamReduceDic.emplace_back(copy, fade);
}

// Sets the starting weight at once, before the tween first ticks. Callers keep the result in
// tween_main_weight so that the next blend can stop it.
engine::Tween BikeControlManager::TweenMainWeight(float from, float to, float duration) {
    engine::Ref<engine::VirtualCamera> main = virtualCamera;
    engine::Ref<engine::MixingCamera> mixer = mixingCamera;
    if (main) SetWeight(*main, from);
    return engine::Tweens::To([main, mixer] { return main && mixer ? mixer->GetWeight(*main) : 0.0f; },
                              [main, mixer](float w) {
                                  if (main && mixer) mixer->SetWeight(*main, w);
                              },
                              to, duration);
}

void BikeControlManager::BlendOnNodeChange(const LevelProgressNode& node) {
    if (!virtualCamera || !mixingCamera) return;
    // Comparing addresses works because the node passed in lives in the route list itself.
    const bool last = levelStruct && &node == &levelStruct->LevelProgressNodeList.back();
    // The copy's weight is kept small so that it gives way early: with 0.2, the race camera
    // outweighs it soon after starting its climb to 1. The last stretch, and one without a spline
    // of its own, get the still shorter hold of 0.1.
    const float s = last || !node.spline ? 0.1f : 0.2f;
    engine::Ref<engine::VirtualCamera> copy = NewTempCamera("cm_switch");
    // Runs after the copy is taken, so that the copied pose still includes the fades being ended
    // here.
    KillCamAnim();
    if (tween_main_weight.IsPlaying()) tween_main_weight.Kill();
    SetWeight(*copy, s);
    SetWeight(*virtualCamera, 0);
    // The race camera stays at 0 for one physics step, which gives it time to reach the new spline
    // before it is seen. It then rises over 0.5 s while the copy fades over 1 s.
    WaitForNextFrame([this, copy, s] {
        tween_main_weight = TweenMainWeight(0, 1, 0.5f);
        if (copy) FadeOutTempCamera(*copy, s, 1);
    });
}

void BikeControlManager::BlendOnLanding() {
    if (!virtualCamera || !mixingCamera) return;
    engine::Ref<engine::VirtualCamera> copy = NewTempCamera("cm_ground");
    // The frozen view travels with the vehicle while it fades.
    if (engine::Ref<BikeControl> car = bikeControl) {
        // The gap is fixed in world axes at the moment of landing, so the copy follows the
        // vehicle's position but not its turning. The repeated call may outlast the copy, hence
        // the test of both references each time.
        const Vector3 gap = copy->transform()->position() - car->transform()->position();
        MonoAssist::Instance()->AddOneTimeKeepExecute(5.5f, [copy, car, gap](float) {
            if (copy && car) copy->transform()->SetPosition(car->transform()->position() + gap);
        }, nullptr);
    }
    if (tween_main_weight) tween_main_weight.Kill();
    WaitForNextFrame([this, copy] {
        if (tween_main_weight) {
            tween_main_weight.Kill();
            // When a weight tween is held at this point, the race camera first sinks from its
            // present weight to 0 in 0.1 s and then rises to 1 in 0.3 s. Both halves use the same
            // handle, so a later blend can interrupt either.
            tween_main_weight = TweenMainWeight(virtualCamera ? Weight(*virtualCamera) : 0.0f, 0, 0.1f)
                                    .OnComplete([this] { tween_main_weight = TweenMainWeight(0, 1, 0.3f); });
        } else {
            if (copy) SetWeight(*copy, 0);
            tween_main_weight = TweenMainWeight(0, 1, 0.3f);
        }
    });
    // This runs at once, ahead of the action queued above, so the frozen view covers the very
    // frame of the change.
    SetOtherCamZero(*copy, 1);
    // Starting from 2 keeps the old view dominant for longer: halfway through, at 0.25 s, the sine
    // easing has brought it down to 1, which is the most the race camera reaches.
    FadeOutTempCamera(*copy, 2, 0.5f);
    LandingDip();
}

// Expects the race camera to exist, which BlendOnLanding has checked. A camera without a composer
// simply gets no dip.
void BikeControlManager::LandingDip() {
    auto* composer = virtualCamera->GetComponent<engine::CameraComposer>();
    if (!composer) return;
    // A dip still running ends first, so its offset comes back before the next one is taken.
    landingDip_.Kill(true);
    engine::Ref<engine::CameraComposer> aim(*composer);
    auto get = [aim] { return aim ? aim->trackedObjectOffset : Vector3{}; };
    auto set = [aim](Vector3 v) {
        if (aim) aim->trackedObjectOffset = v;
    };
    const Vector3 rest = composer->trackedObjectOffset;
    // The aim point sinks by 1.5 in 0.2 s and comes back in 0.1 s, so a resting height of 1 goes
    // to -0.5 and returns to 1.
    landingDip_ = engine::Tweens::Sequence()
                      .Append(engine::Tweens::To(get, set, rest - Vector3(0, 1.5f, 0), 0.2f).SetEase(engine::Ease::Linear))
                      .Append(engine::Tweens::To(get, set, rest, 0.1f).SetEase(engine::Ease::Linear))
                      .OnComplete([aim] {
                          if (!aim) return;
                          // With no dead or soft zone left, the composer holds its target without
                          // slack. Nothing in this method restores the zones, so they stay at 0
                          // after the dip.
                          aim->deadZoneWidth = aim->deadZoneHeight = 0;
                          aim->softZoneWidth = aim->softZoneHeight = 0;
                      });
}

void BikeControlManager::BlendOnJump() {
    if (!virtualCamera || !mixingCamera) return;
    engine::Ref<engine::VirtualCamera> copy = NewTempCamera("cm_fly");
    // A main weight tween left running would raise the race camera again right after the next line
    // sets it to 0.
    if (tween_main_weight.IsPlaying()) tween_main_weight.Kill();
    SetOtherCamZero(*copy, 0.8f);
    WaitForNextFrame([this, copy] {
        tween_main_weight = TweenMainWeight(0, 1, 0.3f);
        // The copy fades over 0.35 s, slightly longer than the 0.3 s rise of the race camera, so
        // the two overlap and the view always has a weighted camera. The fade ends by destroying
        // the copy.
        if (copy) FadeOutTempCamera(*copy, 0.8f, 0.35f);
    });
}
