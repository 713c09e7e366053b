#pragma once

#include <utility>
#include <vector>

#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/Ref.h"

namespace engine {

// Mixes the virtual cameras on its direct children by weight: the view is their weighted average. A child
// without a weight of its own counts with weight 1.
class MixingCamera : public VirtualCameraBase {
public:
    void SetWeight(const VirtualCameraBase& child, float weight);
    float GetWeight(const VirtualCameraBase& child) const;
    // The enabled virtual cameras on its active direct children, in child order.
    std::vector<VirtualCameraBase*> ChildCameras() const;

    void UpdateCameraState(float deltaTime, float aspect) override;

private:
    // Calls `visit` with each of ChildCameras() in turn, without making the list.
    template <class F>
    void ForEachChildCamera(F&& visit) const;

    std::vector<std::pair<Ref<VirtualCameraBase>, float>> weights_;
};

}  // namespace engine
