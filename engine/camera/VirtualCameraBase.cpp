/*
 * Registers cameras while they are enabled and picks the one to show. Enabling gives a camera a
 * fresh order number, which decides between equal priorities; disabling takes it off the list.
 */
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
    // A reset also restarts the order numbers, together with the list they rank.
    Runtime::OnReset([] { Cameras() = Registry(); });
    return true;
}();

}  // namespace

// Incrementing first makes the first number 1, above the 0 a camera starts with.
void VirtualCameraBase::MoveToTopOfPrioritySubqueue() { order_ = ++Cameras().nextOrder; }

bool VirtualCameraBase::IsMixed() const {
    const Transform* parent = transform()->parent();
    return parent != nullptr && parent->gameObject()->GetComponent<MixingCamera>() != nullptr;
}

// Walks the registry in place: the brain asks every frame.
VirtualCameraBase* VirtualCameraBase::TopPriority() {
    VirtualCameraBase* best = nullptr;
    for (const Ref<VirtualCameraBase>& c : Cameras().enabled) {
        VirtualCameraBase* camera = c.get();
        if (!camera || camera->IsDestroyed() || camera->IsMixed()) continue;
        // With priority 10 and orders 3 and 5, order 5 wins; a camera of priority 11 beats both
        // whatever its order.
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->priorityOrder() > best->priorityOrder())) {
            best = camera;
        }
    }
    return best;
}

void VirtualCameraBase::OnEnable() {
    MoveToTopOfPrioritySubqueue();
    Cameras().enabled.push_back(Ref<VirtualCameraBase>(this));
}

void VirtualCameraBase::OnDisable() {
    // Entries whose camera no longer exists are swept out too.
    std::erase_if(Cameras().enabled, [this](const Ref<VirtualCameraBase>& c) { return c.get() == this || !c; });
}

}  // namespace engine
