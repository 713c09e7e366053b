/*
 * Builds and fills objects from JSON by the type descriptions in TypeRegistry. Each public entry
 * point finds a described type and an object address and hands both to ReadFields, which reads the
 * members and then checks that the required ones were given. Failures are thrown through the
 * context, so an object passed in by the caller may already be partly filled.
 */
#include "engine/assets/ObjectReader.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// Reads the members into `object`, a `type` that has fields registered.
void ReadFields(const TypeInfo& type, void* object, const nlohmann::json& value, ReadContext& context) {
    // Null leaves the object as it is and returns before the check for required fields.
    if (value.is_null()) return;
    if (!value.is_object()) context.Fail("expected an object of " + type.simpleName + " fields");
    for (auto it = value.begin(); it != value.end(); ++it) {
        void* target = object;
        const FieldInfo* field = type.FindField(it.key(), target);
        ReadContext::Member member(context, it.key());
        if (!field) context.Fail(type.simpleName + " has no field \"" + it.key() + "\"");
        field->read(target, it.value(), context);
    }
    // Covers the required fields of the type and of its bases. Presence of the member is what
    // counts, so one written as null passes this check.
    for (const TypeInfo* step = &type; step; step = step->base) {
        for (const FieldInfo& field : step->fields) {
            if (!field.required || value.contains(field.name)) continue;
            ReadContext::Member member(context, field.name);
            context.Fail(step->simpleName + " needs " + field.name);
        }
    }
}

}  // namespace

void* ObjectReader::CreateObject(std::type_index wanted, const nlohmann::json& value, ReadContext& context) {
    if (!value.is_object() || !value.contains("type") || !value["type"].is_string())
        context.Fail("expected an object with the \"type\" of what it holds");
    const std::string typeName = value["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->described || !type->newObject) {
        ReadContext::Member member(context, "type");
        context.Fail("unknown type \"" + typeName + "\"");
    }
    const TypeInfo* wantedType = TypeRegistry::Find(wanted);
    // Tested before anything is constructed. The climb to wantedType below has no end test of its
    // own and relies on this one.
    if (!wantedType || !type->IsA(*wantedType)) {
        ReadContext::Member member(context, "type");
        context.Fail(typeName + " is not a kind of the field's type");
    }
    void* object = type->newObject();
    try {
        nlohmann::json members = value;
        members.erase("type");
        ReadFields(*type, object, members, context);
        // Up the registered bases to the wanted type.
        void* seen = object;
        for (const TypeInfo* step = type; step != wantedType; step = step->base) seen = step->toBase(seen);
        return seen;
    } catch (...) {
        // The object belongs to this function until it returns, so a failed read frees it here,
        // through the address newObject gave.
        type->deleteObject(object);
        throw;
    }
}

void ObjectReader::ReadObject(std::type_index type, void* object, const nlohmann::json& value, ReadContext& context) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info || !info->described) context.Fail(std::string("type ") + type.name() + " has no registered fields");
    ReadFields(*info, object, value, context);
}

void ObjectReader::ReadComponent(Component& component, const nlohmann::json& fields, ReadContext& context) {
    const ComponentType& type = component.type();
    if (!type.described) context.Fail("component type \"" + type.simpleName + "\" has no registered fields");
    // Field readers take an untyped pointer, so the Component address must first be turned into
    // the one the type's fields expect; with several bases the two can differ.
    ReadFields(type, type.fromComponent(&component), fields, context);
}

}  // namespace engine
