#pragma once

#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/assets/ReadContext.h"

namespace engine {

class Component;

// Reads objects of registered types (TypeRegistry) from JSON, field by field.
class ObjectReader {
public:
    // A new object of the type named by the JSON object's "type" member, its other members read as fields,
    // seen as `wanted` (the type itself or a registered base of it). Ownership passes to the caller.
    static void* CreateObject(std::type_index wanted, const nlohmann::json& value, ReadContext& context);

    // Reads every member of the JSON object into the fields of `object` (of the registered `type`, its bases
    // included). Members not named by any field are errors, so a misspelt field name does not pass silently.
    static void ReadObject(std::type_index type, void* object, const nlohmann::json& value, ReadContext& context);

    // The same for a component, whatever its place in its class's bases.
    static void ReadComponent(Component& component, const nlohmann::json& fields, ReadContext& context);
};

}  // namespace engine
