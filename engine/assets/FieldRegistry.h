#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ReadContext.h"

namespace engine {

// The serialisable fields of a type, read from a JSON object by field name (the C++ member's own name).
struct FieldInfo {
    std::string name;
    std::function<void(void* object, const nlohmann::json& value, ReadContext& context)> read;
};

struct TypeFields {
    std::string typeName;
    std::vector<FieldInfo> fields;
    std::type_index base = typeid(void);           // a registered base whose fields the type also has
    void* (*toBase)(void* object) = nullptr;
    void* (*create)() = nullptr;                   // a new default object, for fields that hold any subtype
    void (*destroy)(void* object) = nullptr;
};

// Types register their fields once, with the macros of engine/assets/Fields.h.
class FieldRegistry {
public:
    static bool Register(std::type_index type, TypeFields fields);
    static const TypeFields* Find(std::type_index type);
    static const TypeFields* FindByName(std::string_view typeName, std::type_index* type);

    // A new object of the type named by the JSON object's "type" member, its other members read as fields,
    // seen as `wanted` (the type itself or a registered base of it). Ownership passes to the caller.
    static void* CreateObject(std::type_index wanted, const nlohmann::json& value, ReadContext& context);

    // Reads every member of the JSON object into the fields of `object` (of the registered `type`, its bases
    // included). Members not named by any field are errors, so a misspelt field name does not pass silently.
    static void ReadObject(std::type_index type, void* object, const nlohmann::json& value, ReadContext& context);
};

}  // namespace engine
