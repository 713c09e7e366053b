#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace engine {

// A camera the brain can choose: the enabled one with the highest priority is live, and among equal
// priorities the one enabled or moved to the top last. Cameras on the children of a mixing camera are that
// camera's, not the brain's.
class VirtualCameraBase : public Component {
public:
    int priority = 10;

    // Makes this camera win over every other camera of the same priority.
    void MoveToTopOfPrioritySubqueue();
    std::uint64_t priorityOrder() const { return order_; }

    // Works out where the camera wants the view for this frame (the brain calls it for the cameras it shows).
    virtual void UpdateCameraState(float deltaTime, float aspect) = 0;
    const CameraState& State() const { return state_; }

    // Whether a mixing camera owns this camera.
    bool IsMixed() const;

    // Of the enabled cameras on active objects that no mixing camera owns, the one of the highest priority, the
    // last raised among equals; none without any.
    static VirtualCameraBase* TopPriority();

    void OnEnable() override;
    void OnDisable() override;

protected:
    CameraState state_;

private:
    std::uint64_t order_ = 0;
};

}  // namespace engine
