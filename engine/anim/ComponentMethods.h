#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/anim/animator/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"

namespace engine {

class GameObject;

// Component methods that clip events and timeline signals call by name. A method takes nothing, a float, an
// int, a string or the whole AnimationEvent, and gets the matching parameter of the event. Register next to
// the type, in its .cpp:
//
//   const bool methods = engine::ComponentMethods::Register<MonoCommonAnimationEvent>()
//       .Method("SendEventFromAnimation", &MonoCommonAnimationEvent::SendEventFromAnimation);
//
// A registration serves the type and the types derived from it. Methods without arguments registered for
// Invoke with the core's ComponentRegistry are found as well.
class ComponentMethods {
public:
    using Call = std::function<void(Component&, const AnimationEvent&)>;

    template <class T>
    class Registration {
    public:
        Registration& Method(std::string name, void (T::*method)()) {
            return Add(std::move(name), [method](Component& c, const AnimationEvent&) { (static_cast<T&>(c).*method)(); });
        }
        template <class Arg>
        Registration& Method(std::string name, void (T::*method)(Arg)) {
            using A = std::remove_cvref_t<Arg>;
            return Add(std::move(name), [method](Component& c, const AnimationEvent& e) {
                T& target = static_cast<T&>(c);
                if constexpr (std::is_same_v<A, float>) {
                    (target.*method)(e.floatParameter);
                } else if constexpr (std::is_same_v<A, int>) {
                    (target.*method)(e.intParameter);
                } else if constexpr (std::is_same_v<A, std::string>) {
                    (target.*method)(e.stringParameter);
                } else {
                    static_assert(std::is_same_v<A, AnimationEvent>, "event methods take float, int, string or AnimationEvent");
                    (target.*method)(e);
                }
            });
        }

    private:
        Registration& Add(std::string name, Call call) {
            ComponentMethods::Add(typeid(T), &IsA, std::move(name), std::move(call));
            return *this;
        }
        static bool IsA(const Component& c) { return ComponentCast<T>(&c) != nullptr; }
    };

    template <class T>
    static Registration<T> Register() {
        static_assert(std::is_base_of_v<Component, T>);
        return Registration<T>();
    }

    // Calls the method on the component; false when its type has none of that name.
    static bool Invoke(Component& component, std::string_view method, const AnimationEvent& argument = {});
    // Calls it on every component of the object that has it, as clip events do; false when none has.
    static bool SendMessage(GameObject& object, std::string_view method, const AnimationEvent& argument = {});

private:
    static void Add(std::type_index type, bool (*isA)(const Component&), std::string name, Call call);
};

}  // namespace engine
