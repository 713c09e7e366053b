#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// Places its virtual camera at an offset from the follow target, in the target's own axes.
class CameraTransposer : public Component {
public:
    Vector3 followOffset{0.0f, 0.0f, -10.0f};
    // Seconds to catch up along each of the target's axes; 0 keeps the camera exactly on its offset.
    Vector3 damping;

    // Where the camera goes this frame from where it is.
    Vector3 Place(Vector3 current, const Transform& target, float deltaTime) const;
};

}  // namespace engine
