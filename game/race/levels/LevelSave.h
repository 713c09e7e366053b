#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Where the player is in the level order; saved whole after every normal finish.
class LevelSave {
public:
    std::optional<std::vector<std::string>> beenUsedLevel;  // the random cycle's levels so far; null before it
    int lastMaxLevelIndex = 0;
    int levelCount = 1;
    int LevelIndex = 0;
    int currentMaxLevelCount = 0;
};

// The stored form keeps the field order and writes null for a missing cycle list.
void to_json(nlohmann::ordered_json& json, const LevelSave& save);
void from_json(const nlohmann::ordered_json& json, LevelSave& save);
