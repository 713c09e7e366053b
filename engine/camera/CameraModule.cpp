/*
 * Registers the camera types and, for each, the fields listed beside it. A field left out is not
 * registered here, as with CameraComposer's trackedObjectOffset, and a renamed member has to be
 * renamed in its list too.
 */
#include "engine/camera/CameraModule.h"

#include "engine/assets/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraComposer.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraTransposer.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/LensSettings.h"
#include "engine/camera/MixingCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/Transform.h"

namespace engine {

void RegisterCameraModule() {
    SR_TYPE(Camera, fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize, depth, cullingMask);
    SR_TYPE(LensSettings, fieldOfView, nearClipPlane, farClipPlane, orthographicSize);
    SR_TYPE(VirtualCameraBase, priority);
    // priority is not repeated, since it is registered on the base named here; MixingCamera has no
    // fields of its own listed and names the same base.
    SR_TYPE(VirtualCamera, follow, lookAt, lens).Base<VirtualCameraBase>();
    SR_TYPE(MixingCamera).Base<VirtualCameraBase>();
    SR_TYPE(CameraTransposer, followOffset, damping);
    SR_TYPE(CameraComposer, deadZoneWidth, deadZoneHeight, softZoneWidth, softZoneHeight, horizontalDamping,
            verticalDamping, rollWithTarget);
    SR_TYPE(CameraNoise, amplitudeGain, frequencyGain);
    // Registered as a type in its own right because CameraBrain's defaultBlend holds one, as
    // VirtualCamera's lens does with LensSettings.
    SR_TYPE(CameraBlendDefinition, style, time);
    SR_TYPE(CameraBrain, defaultBlend, ignoreTimeScale);
    SR_TYPE(ImpulseSource, impulseType, impulseShape, duration, amplitudeGain, dissipationDistance);
    SR_TYPE(ImpulseListener, gain);
}

}  // namespace engine
