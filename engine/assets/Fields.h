#pragma once

// Declaring the serialisable fields of a type, once, next to its definition (in its .cpp):
//
//     struct WheelInfo { float radius = 0.3f; std::vector<Vector3> points; };
//     SR_FIELDS(WheelInfo, radius, points)
//
//     class MonoSpeedBelt : public engine::Component { public: float speed = 10; Ref<Transform> exit; ... };
//     SR_COMPONENT(MonoSpeedBelt, speed, exit)            // also creatable from content by its name
//     SR_COMPONENT_BASE(MonoFastBelt, MonoSpeedBelt, boost) // has MonoSpeedBelt's fields too
//
// In JSON each field is a member named exactly as the C++ member. Values: numbers, true/false, strings,
// enumerations as numbers, vectors [x, y, z] (or {"x": ...}), rotations [ex, ey, ez] in degrees or
// [x, y, z, w], colours [r, g, b, a] or "#RRGGBBAA", arrays, maps as objects, nested registered structs as
// objects; std::unique_ptr<Base> holds any registered type derived from Base, {"type": "Derived", fields...};
// Ref<T> fields: objects and components of the same file {"ref": "localId"} or {"path": "a/b"}, assets
// {"asset": "Resources/path"} or {"address": "key"} (an addressable asset named so is held for the run);
// null for an empty reference. AssetReference fields: "guid" or {"guid": ..., "subObject": ...}. A member that is no
// field, a value of the wrong kind or a reference that leads nowhere is an error naming the file and the path.
//
// Put the macro in the .cpp that defines the type's methods, at namespace scope in the type's namespace.

#include <type_traits>
#include <typeindex>

#include "engine/assets/AssetReference.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/FieldRegistry.h"
#include "engine/assets/RefReader.h"
#include "engine/core/ComponentType.h"

namespace engine::detail {

// T is the registered type; the member may be declared on one of its bases.
template <class T, class M, class Owner>
FieldInfo MakeField(const char* name, M Owner::*member) {
    return {name, [member](void* object, const nlohmann::json& value, ReadContext& context) {
                ReadValue(static_cast<T*>(object)->*member, value, context);
            }};
}

template <class T, class Base>
void* ToBase(void* object) {
    return static_cast<Base*>(static_cast<T*>(object));
}

template <class T>
void* CreateDefault() {
    return new T();
}

template <class T>
void DestroyCreated(void* object) {
    delete static_cast<T*>(object);
}

template <class T>
bool RegisterFields(const char* typeName, std::vector<FieldInfo> fields) {
    TypeFields type{typeName, std::move(fields)};
    if constexpr (std::is_default_constructible_v<T>) {
        type.create = &CreateDefault<T>;
        type.destroy = &DestroyCreated<T>;
    }
    return FieldRegistry::Register(typeid(T), std::move(type));
}

template <class T, class Base>
bool RegisterFieldsWithBase(const char* typeName, std::vector<FieldInfo> fields) {
    static_assert(std::is_base_of_v<Base, T>);
    TypeFields type{typeName, std::move(fields), typeid(Base), &ToBase<T, Base>};
    if constexpr (std::is_default_constructible_v<T>) {
        type.create = &CreateDefault<T>;
        type.destroy = &DestroyCreated<T>;
    }
    return FieldRegistry::Register(typeid(T), std::move(type));
}

template <class T>
void* ComponentAs(Component* component) {
    return static_cast<T*>(component);
}

template <class T>
bool RegisterComponent() {
    ComponentType::Of<T>();
    return ComponentFields::Register(typeid(T), &ComponentAs<T>);
}

}  // namespace engine::detail

// A for-each over macro arguments (up to 256).
#define SR_PARENS ()
#define SR_EXPAND(...) SR_EXPAND4(SR_EXPAND4(SR_EXPAND4(SR_EXPAND4(__VA_ARGS__))))
#define SR_EXPAND4(...) SR_EXPAND3(SR_EXPAND3(SR_EXPAND3(SR_EXPAND3(__VA_ARGS__))))
#define SR_EXPAND3(...) SR_EXPAND2(SR_EXPAND2(SR_EXPAND2(SR_EXPAND2(__VA_ARGS__))))
#define SR_EXPAND2(...) SR_EXPAND1(SR_EXPAND1(SR_EXPAND1(SR_EXPAND1(__VA_ARGS__))))
#define SR_EXPAND1(...) __VA_ARGS__
#define SR_FOR_EACH(macro, type, ...) __VA_OPT__(SR_EXPAND(SR_FOR_EACH_HELPER(macro, type, __VA_ARGS__)))
#define SR_FOR_EACH_HELPER(macro, type, first, ...) \
    macro(type, first) __VA_OPT__(SR_FOR_EACH_AGAIN SR_PARENS(macro, type, __VA_ARGS__))
#define SR_FOR_EACH_AGAIN() SR_FOR_EACH_HELPER

#define SR_FIELD_ENTRY(Type, field) ::engine::detail::MakeField<Type>(#field, &Type::field),
#define SR_CONCAT_INNER(a, b) a##b
#define SR_CONCAT(a, b) SR_CONCAT_INNER(a, b)

#define SR_FIELDS(Type, ...)                                                                     \
    [[maybe_unused]] static const bool SR_CONCAT(srFieldsRegistered_, __LINE__) =               \
        ::engine::detail::RegisterFields<Type>(#Type, {SR_FOR_EACH(SR_FIELD_ENTRY, Type, __VA_ARGS__)});

#define SR_FIELDS_BASE(Type, Base, ...)                                                          \
    [[maybe_unused]] static const bool SR_CONCAT(srFieldsRegistered_, __LINE__) =               \
        ::engine::detail::RegisterFieldsWithBase<Type, Base>(#Type,                             \
                                                             {SR_FOR_EACH(SR_FIELD_ENTRY, Type, __VA_ARGS__)});

#define SR_COMPONENT(Type, ...)                                                                  \
    [[maybe_unused]] static const bool SR_CONCAT(srComponentRegistered_, __LINE__) =            \
        ::engine::detail::RegisterComponent<Type>();                                            \
    SR_FIELDS(Type __VA_OPT__(, ) __VA_ARGS__)

#define SR_COMPONENT_BASE(Type, Base, ...)                                                       \
    [[maybe_unused]] static const bool SR_CONCAT(srComponentRegistered_, __LINE__) =            \
        ::engine::detail::RegisterComponent<Type>();                                            \
    SR_FIELDS_BASE(Type, Base __VA_OPT__(, ) __VA_ARGS__)
