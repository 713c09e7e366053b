#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace engine {

class ComponentType;

// Every type the program knows, by type and by full and simple name. A type is known from its first use
// (TypeInfo::Of, ComponentType::Of); its registration (SR_TYPE, engine/core/TypeBuilder.h) gives it its
// proper name, base, fields and methods.
class TypeRegistry {
public:
    // By full name, else by simple name; null when unknown.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    // A component type by full or simple name; null when unknown or not a component.
    static const ComponentType* FindComponent(std::string_view name);
    static std::vector<const ComponentType*> Components();

    static TypeInfo& Add(std::unique_ptr<TypeInfo> type, std::string fullName);
    static void Rename(TypeInfo& type, std::string fullName);
    // The type's demangled C++ name, dot-separated ("engine.Rigidbody").
    static std::string NameOf(const std::type_info& info);
};

}  // namespace engine
