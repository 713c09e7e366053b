#include "engine/anim/ComponentMethods.h"

#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace engine {

bool ComponentMethods::Invoke(Component& component, std::string_view method, const AnimationEvent& argument) {
    const TypeInfo::Method* call = component.type().FindMethod(method);
    if (!call) return false;
    (*call)(component, {argument.stringParameter, argument.floatParameter, argument.intParameter});
    return true;
}

bool ComponentMethods::SendMessage(GameObject& object, std::string_view method, const AnimationEvent& argument) {
    bool received = false;
    // A copy: a method may add or remove components (destruction is deferred, so the pointers stay valid).
    // Disabled components receive the call too.
    const std::vector<Component*> components = object.components();
    for (Component* c : components) {
        if (c->IsDestroyed()) continue;
        received = Invoke(*c, method, argument) || received;
    }
    return received;
}

}  // namespace engine
