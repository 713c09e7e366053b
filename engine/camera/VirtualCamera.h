#pragma once

#include "engine/camera/LensSettings.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// A virtual camera. Its transform is where it stands and looks; with a follow target and a CameraTransposer
// on its object it keeps its offset from the target, with a look-at target and a CameraComposer it aims at
// the target. A CameraNoise and an ImpulseListener on the object move the view it gives (not its transform).
class VirtualCamera : public VirtualCameraBase {
public:
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    LensSettings lens;

    void UpdateCameraState(float deltaTime, float aspect) override;
};

}  // namespace engine
