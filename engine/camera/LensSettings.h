#pragma once

#include "engine/math/Mathf.h"

namespace engine {

// What a virtual camera asks of the real camera's lens.
struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float orthographicSize = 5.0f;

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t) {
        return {Mathf::LerpUnclamped(a.fieldOfView, b.fieldOfView, t),
                Mathf::LerpUnclamped(a.nearClipPlane, b.nearClipPlane, t),
                Mathf::LerpUnclamped(a.farClipPlane, b.farClipPlane, t),
                Mathf::LerpUnclamped(a.orthographicSize, b.orthographicSize, t)};
    }
};

}  // namespace engine
