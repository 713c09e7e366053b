#include "engine/camera/MixingCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void MixingCamera::SetWeight(const VirtualCameraBase& child, float weight) {
    std::erase_if(weights_, [](const auto& w) { return !w.first; });
    for (auto& w : weights_) {
        if (w.first.get() == &child) {
            w.second = weight;
            return;
        }
    }
    weights_.emplace_back(Ref<VirtualCameraBase>(const_cast<VirtualCameraBase&>(child)), weight);
}

float MixingCamera::GetWeight(const VirtualCameraBase& child) const {
    for (const auto& w : weights_) {
        if (w.first.get() == &child) return w.second;
    }
    return 1.0f;
}

template <class F>
void MixingCamera::ForEachChildCamera(F&& visit) const {
    const Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        const GameObject* child = self->GetChild(i)->gameObject();
        if (!child->activeInHierarchy()) continue;
        VirtualCameraBase* camera = child->GetComponent<VirtualCameraBase>();
        if (camera && camera->enabled() && !camera->IsDestroyed()) visit(camera);
    }
}

std::vector<VirtualCameraBase*> MixingCamera::ChildCameras() const {
    std::vector<VirtualCameraBase*> children;
    children.reserve(static_cast<std::size_t>(transform()->childCount()));
    ForEachChildCamera([&](VirtualCameraBase* camera) { children.push_back(camera); });
    return children;
}

// The children in place: this runs every frame.
void MixingCamera::UpdateCameraState(float deltaTime, float aspect) {
    float total = 0.0f;
    ForEachChildCamera([&](VirtualCameraBase* child) {
        child->UpdateCameraState(deltaTime, aspect);
        const float weight = std::max(GetWeight(*child), 0.0f);
        if (weight <= 0.0f) return;
        const bool first = total == 0.0f;
        total += weight;
        // Folding each child in by its share of the weight so far gives the weighted average.
        state_ = first ? child->State() : CameraState::Lerp(state_, child->State(), weight / total);
    });
    if (total <= 0.0f) {
        // Nothing to mix: the view is where the mixing camera stands. Its transform never moves with the view,
        // since that would carry its children along.
        state_.position = transform()->position();
        state_.rotation = transform()->rotation();
    }
}

}  // namespace engine
