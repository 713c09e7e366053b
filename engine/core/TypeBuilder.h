#pragma once

// Registering a type, once, in its module's registration function (see the module's *Module.cpp):
//
//     SR_TYPE(WheelInfo, radius, points);                      // fields read from content by name
//     SR_TYPE(MonoFastBelt, boost).Base<MonoSpeedBelt>();       // has MonoSpeedBelt's fields and methods too
//     SR_TYPE(Bomb).Name("Game.Bomb").Method("Explode", &Bomb::Explode);
//     SR_TYPE(Rigidbody, mass).Setter("isKinematic", &Rigidbody::SetIsKinematic);
//     SR_TYPE(Item, ID, Desc).Required({"ID"});                  // content without an ID is an error
//
// In content each field is a member named exactly as the C++ member; how values are written is told by
// engine/assets/FieldReader.h, which a registration with fields includes. A component type is created from
// content by its full or simple name; any registered type can be held by a field of a registered base.

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class ReadContext;

// How one C++ type is read from a JSON value; defined in engine/assets/FieldReader.h.
template <class T, class Enable = void>
struct FieldReader;

template <class T>
class TypeBuilder {
public:
    // A registration made again replaces the first one's fields and methods.
    TypeBuilder() : type_(TypeInfo::Of<T>()) {
        type_.described = true;
        type_.fields.clear();
        type_.methods.clear();
    }

    TypeBuilder& Name(std::string fullName) {
        TypeRegistry::Rename(type_, std::move(fullName));
        return *this;
    }

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        type_.base = &TypeInfo::Of<B>();
        type_.toBase = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
        return *this;
    }

    // The member may be declared on one of T's bases.
    template <class M, class Owner>
    TypeBuilder& Field(const char* name, M Owner::*member) {
        return Field({name, [member](void* object, const nlohmann::json& value, ReadContext& context) {
                          FieldReader<M>::Read(static_cast<T*>(object)->*member, value, context);
                      }});
    }

    // A field written through the type's setter, so the change takes effect as it would from code. Not for
    // references: those are resolved after the whole file is read, into the field itself.
    template <class V, class Owner>
    TypeBuilder& Setter(const char* name, void (Owner::*set)(V)) {
        return Field({name, [set](void* object, const nlohmann::json& value, ReadContext& context) {
                          std::decay_t<V> read{};
                          FieldReader<std::decay_t<V>>::Read(read, value, context);
                          (static_cast<T*>(object)->*set)(read);
                      }});
    }

    TypeBuilder& Field(FieldInfo field) {
        type_.fields.push_back(std::move(field));
        return *this;
    }

    // Fields, registered above, that content must give: a row's identifier, a table's row list.
    TypeBuilder& Required(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) {
            auto field = std::find_if(type_.fields.begin(), type_.fields.end(),
                                      [&](const FieldInfo& f) { return f.name == name; });
            if (field == type_.fields.end()) {
                throw std::logic_error(type_.simpleName + " has no field " + std::string(name) + " to require");
            }
            field->required = true;
        }
        return *this;
    }

    // A method called by name (Invoke, clip events, signals). It takes nothing, a float, an int or a string,
    // and gets the matching part of the call's argument.
    template <class Owner>
    TypeBuilder& Method(std::string name, void (Owner::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "methods are called on components");
        type_.methods[std::move(name)] = [method](Component& c, const CallArgument&) { (static_cast<T&>(c).*method)(); };
        return *this;
    }

    template <class Owner, class Arg>
    TypeBuilder& Method(std::string name, void (Owner::*method)(Arg)) {
        static_assert(std::is_base_of_v<Component, T>, "methods are called on components");
        using A = std::remove_cvref_t<Arg>;
        type_.methods[std::move(name)] = [method](Component& c, const CallArgument& argument) {
            T& target = static_cast<T&>(c);
            if constexpr (std::is_same_v<A, float>) {
                (target.*method)(argument.floatParameter);
            } else if constexpr (std::is_same_v<A, int>) {
                (target.*method)(argument.intParameter);
            } else {
                static_assert(std::is_same_v<A, std::string>, "methods called by name take float, int or string");
                (target.*method)(argument.stringParameter);
            }
        };
        return *this;
    }

private:
    TypeInfo& type_;
};

}  // namespace engine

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

#define SR_TYPE_FIELD(Type, field) .Field(#field, &Type::field)

// The type and the fields named; continue with .Base<B>(), .Name(...), .Setter(...), .Method(...), .Required(...).
#define SR_TYPE(Type, ...) ::engine::TypeBuilder<Type>() SR_FOR_EACH(SR_TYPE_FIELD, Type, __VA_ARGS__)
