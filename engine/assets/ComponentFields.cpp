/*
 * Fills a component's fields from JSON in two steps: the adjuster registered for its concrete type
 * turns the Component pointer into the untyped address passed on, then FieldRegistry reads the
 * fields there.
 */
#include "engine/assets/ComponentFields.h"

#include <unordered_map>

#include "engine/assets/FieldRegistry.h"
#include "engine/core/ComponentType.h"

namespace engine {

namespace {

std::unordered_map<std::type_index, ComponentFields::Adjust>& Adjusters() {
    static std::unordered_map<std::type_index, ComponentFields::Adjust> table;
    return table;
}

}  // namespace

bool ComponentFields::Register(std::type_index type, Adjust toType) {
    // Registering a type again replaces its adjuster.
    Adjusters().insert_or_assign(type, toType);
    return true;
}

void ComponentFields::Read(Component& component, const nlohmann::json& fields, ReadContext& context) {
    const std::type_index type = component.type().typeIndex;
    auto it = Adjusters().find(type);
    // The read below dereferences the iterator, so this relies on Fail not returning.
    if (it == Adjusters().end())
        context.Fail("component type \"" + component.type().simpleName + "\" has no registered fields");
    FieldRegistry::ReadObject(type, it->second(&component), fields, context);
}

}  // namespace engine
