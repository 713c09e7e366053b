#pragma once

#include <optional>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCameraBase;

// Sits on a real camera and drives it, once a frame in the camera-brain phase after the late updates: picks
// the live virtual camera (highest priority, then the most recently enabled or moved to the top), blends to a
// newly live camera with the default blend, and puts the camera where the live one's view is.
class CameraBrain : public Component {
public:
    CameraBlendDefinition defaultBlend;
    bool ignoreTimeScale = false;

    VirtualCameraBase* ActiveVirtualCamera() const { return live_.get(); }
    bool IsBlending() const { return blend_.has_value(); }
    // The blend under way, or null.
    const CameraBlend* ActiveBlend() const { return blend_ ? &*blend_ : nullptr; }
    // Works the current view out again without advancing time, for changes made after this frame's update
    // (a camera moved or given the top priority late in the frame).
    void RecomputeCurrentBlend();
    // One update of the brain by a frame's time; the frame loop calls it.
    void ManualUpdate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

    // Updates every enabled brain; the camera-brain phase of the frame.
    static void UpdateBrains();

private:
    Ref<VirtualCameraBase> live_;
    std::optional<CameraBlend> blend_;
    CameraState output_;
};

}  // namespace engine
