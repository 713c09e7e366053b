#pragma once

#include "engine/camera/LensSettings.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Where a virtual camera wants the real camera, and with what lens.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    LensSettings lens;

    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        return {Vector3::LerpUnclamped(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
                LensSettings::Lerp(a.lens, b.lens, t)};
    }
};

}  // namespace engine
