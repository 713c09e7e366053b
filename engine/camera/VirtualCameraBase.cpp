#include "engine/camera/VirtualCameraBase.h"

#include "engine/camera/MixingCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

struct Registry {
    std::vector<Ref<VirtualCameraBase>> enabled;
    std::uint64_t nextOrder = 0;
};

Registry& Cameras() {
    static Registry registry;
    return registry;
}

const bool resetRegistered = [] {
    Runtime::OnReset([] { Cameras() = Registry(); });
    return true;
}();

}  // namespace

void VirtualCameraBase::MoveToTopOfPrioritySubqueue() { order_ = ++Cameras().nextOrder; }

bool VirtualCameraBase::IsMixed() const {
    const Transform* parent = transform()->parent();
    return parent != nullptr && parent->gameObject()->GetComponent<MixingCamera>() != nullptr;
}

std::vector<VirtualCameraBase*> VirtualCameraBase::ActiveCameras() {
    std::vector<VirtualCameraBase*> cameras;
    cameras.reserve(Cameras().enabled.size());
    for (const Ref<VirtualCameraBase>& c : Cameras().enabled) {
        if (VirtualCameraBase* camera = c.get(); camera && !camera->IsDestroyed()) cameras.push_back(camera);
    }
    return cameras;
}

void VirtualCameraBase::OnEnable() {
    MoveToTopOfPrioritySubqueue();
    Cameras().enabled.push_back(Ref<VirtualCameraBase>(this));
}

void VirtualCameraBase::OnDisable() {
    std::erase_if(Cameras().enabled, [this](const Ref<VirtualCameraBase>& c) { return c.get() == this || !c; });
}

}  // namespace engine
