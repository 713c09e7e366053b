#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// Shakes its virtual camera with the impulses that reach it, while enabled.
class ImpulseListener : public Component {
public:
    float gain = 1.0f;

    // The displacement of a camera at this position now.
    Vector3 Signal(Vector3 position) const;
};

}  // namespace engine
