#pragma once

#include "engine/camera/LensSettings.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// Turns its virtual camera towards the look-at target. Zones are shares of the screen around its centre:
// while the target stays inside the dead zone the camera keeps still, inside the soft zone it turns towards
// it with damping, and it never leaves the soft zone.
class CameraComposer : public Component {
public:
    Vector3 trackedObjectOffset;  // in the target's own axes
    float deadZoneWidth = 0.0f;
    float deadZoneHeight = 0.0f;
    float softZoneWidth = 0.8f;
    float softZoneHeight = 0.8f;
    float horizontalDamping = 0.5f;  // seconds
    float verticalDamping = 0.5f;
    // The view's up leans from the world's to the target's own as the target tilts from 30 to 60 degrees off
    // the world's up: round a loop the road stays at the bottom of the view and the view never flips where
    // it looks straight up, while on banked roads the horizon stays level.
    bool rollWithTarget = false;

    // The camera's rotation this frame, from where it looks now.
    Quaternion Aim(Vector3 cameraPosition, Quaternion current, const Transform& target, const LensSettings& lens,
                   float aspect, float deltaTime) const;
};

}  // namespace engine
