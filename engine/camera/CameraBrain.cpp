/*
 * Chooses the live virtual camera, mixes its view with the outgoing one during a blend, and writes
 * the result to the real camera. ManualUpdate does all of this in a fixed order, and output_
 * carries the last written view over to the next update, where an interrupted blend picks it up.
 */
#include "engine/camera/CameraBrain.h"

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using Enabled = detail::EnabledList<CameraBrain>;

// Exists for its initializer, which adds the frame hook during static initialization.
const bool registered = [] {
    Runtime::AddHook(FramePhase::CameraBrain, [] { CameraBrain::UpdateBrains(); });
    return true;
}();

constexpr float DefaultAspect = 16.0f / 9.0f;

}  // namespace

void CameraBrain::ManualUpdate(float deltaTime) {
    VirtualCameraBase* live = VirtualCameraBase::TopPriority();
    if (live != live_.get()) {
        VirtualCameraBase* previous = live_.get();
        // A blend needs a camera on both sides, so the first live camera is cut to at once.
        if (previous && live && defaultBlend.style != BlendStyle::Cut && defaultBlend.time > 0.0f) {
            CameraBlend blend;
            // Cutting a blend short blends on from the view it had reached.
            if (!blend_) blend.from = Ref<VirtualCameraBase>(previous);
            // output_ still holds the previous update's view here, so a blend cut short goes on
            // without a jump.
            blend.fromState = blend_ ? output_ : previous->State();
            blend.to = Ref<VirtualCameraBase>(live);
            blend.duration = defaultBlend.time;
            blend_ = blend;
        } else {
            blend_.reset();
        }
        live_ = Ref<VirtualCameraBase>(live);
    }
    if (!live) {
        blend_.reset();
        // With no live camera, the real camera stays where it was last put.
        return;
    }
    Camera* camera = GetComponent<Camera>();
    const float aspect = camera ? camera->aspect() : DefaultAspect;
    live->UpdateCameraState(deltaTime, aspect);
    CameraState view = live->State();
    if (blend_) {
        blend_->timeInBlend += deltaTime;
        if (blend_->timeInBlend >= blend_->duration) {
            blend_.reset();
        } else {
            // An outgoing camera that is still active keeps moving during the blend; otherwise its
            // last view stays as the start.
            if (VirtualCameraBase* from = blend_->from.get(); from && from->isActiveAndEnabled()) {
                from->UpdateCameraState(deltaTime, aspect);
                blend_->fromState = from->State();
            }
            // A quarter of the way through the blend time, the weight is 0.25 * 0.25 * (3 - 0.5),
            // about 0.16.
            view = CameraState::Lerp(blend_->fromState, view, blend_->BlendWeight());
        }
    }
    output_ = view;
    if (camera) {
        camera->ApplyState(view);
    } else {
        transform()->SetPositionAndRotation(view.position, view.rotation);
    }
}

void CameraBrain::RecomputeCurrentBlend() {
    // A zero step leaves timeInBlend, and so the weight, unchanged. Outside a blend nothing is
    // recomputed.
    if (IsBlending()) ManualUpdate(0.0f);
}

void CameraBrain::UpdateBrains() {
    Enabled::ForEach([](CameraBrain& brain) {
        if (!brain.IsDestroyed()) brain.ManualUpdate(brain.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
}

void CameraBrain::OnEnable() { Enabled::Add(this); }

void CameraBrain::OnDisable() { Enabled::Remove(this); }

}  // namespace engine
