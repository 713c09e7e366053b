#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// A call of a method registered for a component's type (TypeRegistry), the form in which content binds
// operations to events. Being a Ref, the target of a copy made by Instantiate is the copied component.
struct ComponentCall {
    Ref<Component> target;
    std::string method;

    // Nothing when the target is gone; an error naming the method when its type has no such method.
    void Invoke() const;
};

}  // namespace engine
