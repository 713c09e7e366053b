#pragma once

#include <string>

#include "engine/core/GameObject.h"

class LevelInfo;

// Refuses a level the race cannot run: what is wrong, or empty when the level is sound.
class LevelTemplateCheck {
public:
    // The template: start and podium slots for every racer, a route whose shares sum to 1, the mesh builder
    // that says the level is ready, and valid road areas numbered from 1 without gaps.
    static std::string Check(const engine::GameObject& level, int racers, bool isBoss);
    // The table row: a variant for the lowest tier, each with a template reference.
    static std::string CheckVariants(const LevelInfo& level);
};
