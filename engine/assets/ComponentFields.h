#pragma once

#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/assets/ReadContext.h"

namespace engine {

class Component;

// Reads a component's registered fields, whatever its place in its class's bases.
class ComponentFields {
public:
    using Adjust = void* (*)(Component*);
    static bool Register(std::type_index type, Adjust toType);
    static void Read(Component& component, const nlohmann::json& fields, ReadContext& context);
};

}  // namespace engine
