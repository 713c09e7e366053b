#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// What the runtime knows of a component type beyond any type's names, fields and methods: factory, copy and
// which frame hooks it overrides.
class ComponentType final : public TypeInfo {
public:
    explicit ComponentType(const std::type_info& info) : TypeInfo(info) {}

    std::size_t index = 0;  // dense among component types, in order of first use
    bool hasUpdate = false;
    bool hasFixedUpdate = false;
    bool hasLateUpdate = false;
    bool hasOnGUI = false;
    // The contact hooks it overrides: the physics world calls no others.
    bool hasOnTriggerEnter = false, hasOnTriggerStay = false, hasOnTriggerExit = false;
    bool hasOnCollisionEnter = false, hasOnCollisionStay = false, hasOnCollisionExit = false;
    Component* (*create)() = nullptr;                  // null when not default-constructible
    Component* (*clone)(const Component&) = nullptr;  // null when not copyable
    void* (*fromComponent)(Component*) = nullptr;     // the component as an object of this type

    bool IsComponent() const override { return true; }

    template <class T>
    static ComponentType& Of();
};

template <class T>
ComponentType& ComponentType::Of() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static ComponentType& type = []() -> ComponentType& {
        auto t = std::make_unique<ComponentType>(typeid(T));
        // A hook counts as overridden when T (or a base between T and Component) declares it; such
        // overrides must be public.
        t->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        t->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        t->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        t->hasOnGUI = !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
        t->hasOnTriggerEnter = !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>;
        t->hasOnTriggerStay = !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>;
        t->hasOnTriggerExit = !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>;
        t->hasOnCollisionEnter = !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(Collision&)>;
        t->hasOnCollisionStay = !std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(Collision&)>;
        t->hasOnCollisionExit = !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(Collision&)>;
        if constexpr (std::is_default_constructible_v<T>) t->create = []() -> Component* { return new T(); };
        if constexpr (std::is_copy_constructible_v<T>) {
            t->clone = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
        }
        t->fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
        return static_cast<ComponentType&>(TypeRegistry::Add(std::move(t), TypeRegistry::NameOf(typeid(T))));
    }();
    return type;
}

template <class T>
TypeInfo& TypeInfo::Of() {
    if constexpr (std::is_base_of_v<Component, T>) {
        return ComponentType::Of<T>();
    } else {
        static TypeInfo& type = []() -> TypeInfo& {
            auto t = std::make_unique<TypeInfo>(typeid(T));
            if constexpr (std::is_default_constructible_v<T>) {
                t->newObject = []() -> void* { return new T(); };
                t->deleteObject = [](void* object) { delete static_cast<T*>(object); };
            }
            return TypeRegistry::Add(std::move(t), TypeRegistry::NameOf(typeid(T)));
        }();
        return type;
    }
}

template <class T>
const ComponentType& detail::TypeOf() {
    return ComponentType::Of<T>();
}

}  // namespace engine

#include "engine/core/ComponentCast.h"
