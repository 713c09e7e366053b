#pragma once

#include <string_view>

#include "engine/anim/animator/AnimationEvent.h"

namespace engine {

class Component;
class GameObject;

// Calls of component methods by name from clip events and timeline signals. The methods are those registered
// with the type (SR_TYPE(...).Method, engine/core/TypeBuilder.h); one that takes a float, an int or a string
// gets the event's parameter of that kind.
class ComponentMethods {
public:
    // Calls the method on the component; false when its type has none of that name.
    static bool Invoke(Component& component, std::string_view method, const AnimationEvent& argument = {});
    // Calls it on every component of the object that has it, as clip events do; false when none has.
    static bool SendMessage(GameObject& object, std::string_view method, const AnimationEvent& argument = {});
};

}  // namespace engine
