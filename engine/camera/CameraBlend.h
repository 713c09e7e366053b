#pragma once

#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"

namespace engine {

enum class BlendStyle {
    Cut,        // at once
    EaseInOut,  // slow, faster, slow
};

// How the brain goes from one live camera to the next.
struct CameraBlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2.0f;  // seconds
};

// A blend under way from the camera that was live (or, when a blend was cut short, from the view it left)
// to the camera that is.
struct CameraBlend {
    Ref<VirtualCameraBase> from;  // empty when blending from a still view
    CameraState fromState;        // the outgoing view, followed while its camera is there
    Ref<VirtualCameraBase> to;
    float duration = 0.0f;
    float timeInBlend = 0.0f;

    // How much of the view is the incoming camera's, 0..1.
    float BlendWeight() const {
        const float t = duration > 0.0f ? Mathf::Clamp01(timeInBlend / duration) : 1.0f;
        return t * t * (3.0f - 2.0f * t);
    }
};

}  // namespace engine
