#pragma once

#include <initializer_list>
#include <optional>

#include "engine/core/Component.h"

namespace engine {

// One condition a physics component's content must meet for the simulation to work.
struct ContentRule {
    const char* field;
    bool holds;
    const char* problem;
};

inline std::optional<Component::ContentProblem> FirstBroken(std::initializer_list<ContentRule> rules) {
    for (const ContentRule& rule : rules) {
        if (!rule.holds) return Component::ContentProblem{rule.field, rule.problem};
    }
    return std::nullopt;
}

}  // namespace engine
