#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

// What the runtime knows of one component type: names, factory, copy, which frame hooks it overrides, and
// the methods that Invoke can call by name.
class ComponentType {
public:
    using Method = std::function<void(Component&)>;

    explicit ComponentType(const std::type_info& info) : typeIndex(info) {}

    std::string fullName;    // with namespace, dot-separated ("KT.MonoAssist")
    std::string simpleName;  // without namespace ("MonoAssist")
    std::type_index typeIndex;
    std::size_t index = 0;  // dense, in order of first use
    bool hasUpdate = false;
    bool hasFixedUpdate = false;
    bool hasLateUpdate = false;
    bool hasOnGUI = false;
    Component* (*create)() = nullptr;                  // null when not default-constructible
    Component* (*clone)(const Component&) = nullptr;  // null when not copyable
    std::map<std::string, Method, std::less<>> methods;

    const Method* FindMethod(std::string_view name) const {
        auto it = methods.find(name);
        return it == methods.end() ? nullptr : &it->second;
    }

    template <class T>
    static ComponentType& Of();
};

// Every component type the program uses, by full and simple name. A type is known from its first use; a
// registration gives it its proper name and its invokable methods:
//
//   namespace { const auto registered = engine::ComponentRegistry::Register<Bomb>("Game.Bomb")
//                   .Method("Explode", &Bomb::Explode); }
//
// Keep the registration in the type's own .cpp, which its other code keeps linked in.
class ComponentRegistry {
public:
    template <class T>
    class Registration {
    public:
        explicit Registration(ComponentType& type) : type_(&type) {}
        Registration& Method(std::string name, void (T::*method)()) {
            type_->methods[std::move(name)] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
            return *this;
        }

    private:
        ComponentType* type_;
    };

    template <class T>
    static Registration<T> Register(std::string fullName) {
        ComponentType& type = ComponentType::Of<T>();
        Rename(type, std::move(fullName));
        return Registration<T>(type);
    }

    // By full name, else by simple name; null when unknown.
    static const ComponentType* Find(std::string_view name);
    static std::vector<const ComponentType*> All();

    static ComponentType& Add(std::unique_ptr<ComponentType> type, std::string fullName);
    static void Rename(ComponentType& type, std::string fullName);
    static std::string NameOf(const std::type_info& info);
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
        if constexpr (std::is_default_constructible_v<T>) t->create = []() -> Component* { return new T(); };
        if constexpr (std::is_copy_constructible_v<T>) {
            t->clone = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
        }
        return ComponentRegistry::Add(std::move(t), ComponentRegistry::NameOf(typeid(T)));
    }();
    return type;
}

template <class T>
const ComponentType& detail::TypeOf() {
    return ComponentType::Of<T>();
}

}  // namespace engine

#include "engine/core/ComponentCast.h"
