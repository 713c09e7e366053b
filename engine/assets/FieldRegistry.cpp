/*
 * Keeps a table of field descriptions by C++ type and fills objects from JSON with it. ReadObject
 * looks up each JSON member along the chain of registered bases, adjusting the object pointer at
 * every step up. CreateObject picks the type by name, constructs it, fills it through ReadObject
 * and climbs the same chain to return the pointer as the wanted type. Problems leave as exceptions
 * from context.Fail.
 */
#include "engine/assets/FieldRegistry.h"

#include <unordered_map>

namespace engine {

namespace {

// A function-local static is built on the first call, so types can register during static
// initialisation of other source files, whatever the order.
std::unordered_map<std::type_index, TypeFields>& Table() {
    static std::unordered_map<std::type_index, TypeFields> table;
    return table;
}

// The field of that name on the type or one of its bases, with the object adjusted to the declaring type.
const FieldInfo* FindField(std::type_index type, void*& object, std::string_view name) {
    // The most derived type is searched first, so its field hides one of the same name in a base.
    // The caller's pointer moves even when nothing is found.
    while (const TypeFields* fields = FieldRegistry::Find(type)) {
        for (const FieldInfo& field : fields->fields)
            if (field.name == name) return &field;
        if (!fields->toBase) break;
        object = fields->toBase(object);
        type = fields->base;
    }
    return nullptr;
}

}  // namespace

bool FieldRegistry::Register(std::type_index type, TypeFields fields) {
    // A later registration of the same type replaces the earlier one in place.
    Table().insert_or_assign(type, std::move(fields));
    return true;
}

const TypeFields* FieldRegistry::Find(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second;
}

const TypeFields* FieldRegistry::FindByName(std::string_view typeName, std::type_index* type) {
    for (const auto& [index, fields] : Table()) {
        if (fields.typeName != typeName) continue;
        if (type) *type = index;
        return &fields;
    }
    return nullptr;
}

void* FieldRegistry::CreateObject(std::type_index wanted, const nlohmann::json& value, ReadContext& context) {
    if (!value.is_object() || !value.contains("type") || !value["type"].is_string())
        context.Fail("expected an object with the \"type\" of what it holds");
    const std::string typeName = value["type"].get<std::string>();
    std::type_index type = typeid(void);
    const TypeFields* fields = FindByName(typeName, &type);
    if (!fields || !fields->create) {
        ReadContext::Member member(context, "type");
        context.Fail("unknown type \"" + typeName + "\"");
    }
    void* object = fields->create();
    try {
        // ReadObject would look "type" up as a field, so it is removed from a copy.
        nlohmann::json members = value;
        members.erase("type");
        ReadObject(type, object, members, context);
        // Up the registered bases to the wanted type.
        void* seen = object;
        // For a Derived registered with base Base and wanted as Base, one pass adjusts the pointer
        // and ends the loop; wanted as Derived, none runs.
        for (const TypeFields* step = fields; type != wanted; step = Find(type)) {
            if (!step || !step->toBase) {
                ReadContext::Member member(context, "type");
                context.Fail(typeName + " is not a kind of the field's type");
            }
            seen = step->toBase(seen);
            type = step->base;
        }
        return seen;
    } catch (...) {
        // Takes the pointer create returned, not the adjusted one.
        fields->destroy(object);
        throw;
    }
}

void FieldRegistry::ReadObject(std::type_index type, void* object, const nlohmann::json& value,
                               ReadContext& context) {
    const TypeFields* fields = Find(type);
    if (!fields) context.Fail(std::string("type ") + type.name() + " has no registered fields");
    if (value.is_null()) return;
    if (!value.is_object()) context.Fail("expected an object of " + fields->typeName + " fields");
    for (auto it = value.begin(); it != value.end(); ++it) {
        // A fresh copy for each member, because FindField moves it to the declaring base.
        void* target = object;
        const FieldInfo* field = FindField(type, target, it.key());
        ReadContext::Member member(context, it.key());
        if (!field) context.Fail(fields->typeName + " has no field \"" + it.key() + "\"");
        field->read(target, it.value(), context);
    }
}

}  // namespace engine
