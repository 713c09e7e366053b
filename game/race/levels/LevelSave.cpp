/*
 * Converts the player's level progress to and from JSON, with the field names as keys.
 */
#include "game/race/levels/LevelSave.h"

void to_json(nlohmann::ordered_json& json, const LevelSave& save) {
    json = nlohmann::ordered_json::object();
    json["beenUsedLevel"] = save.beenUsedLevel ? nlohmann::ordered_json(*save.beenUsedLevel) : nlohmann::ordered_json();
    json["lastMaxLevelIndex"] = save.lastMaxLevelIndex;
    json["levelCount"] = save.levelCount;
    json["LevelIndex"] = save.LevelIndex;
    json["currentMaxLevelCount"] = save.currentMaxLevelCount;
}

void from_json(const nlohmann::ordered_json& json, LevelSave& save) {
    // Resetting first means nothing from an earlier save survives, and a missing or null
    // beenUsedLevel stays unset.
    save = LevelSave();
    if (!json.is_object()) throw std::invalid_argument("LevelSave: not an object");
    if (auto it = json.find("beenUsedLevel"); it != json.end() && !it->is_null())
        save.beenUsedLevel = it->get<std::vector<std::string>>();
    // A missing key takes its default, which matches the one in the class, but a value of the
    // wrong type throws.
    save.lastMaxLevelIndex = json.value("lastMaxLevelIndex", 0);
    save.levelCount = json.value("levelCount", 1);
    save.LevelIndex = json.value("LevelIndex", 0);
    save.currentMaxLevelCount = json.value("currentMaxLevelCount", 0);
}
