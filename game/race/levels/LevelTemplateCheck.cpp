/*
 * Checks a level template and its table row before a race uses them, returning the first problem
 * as text and an empty string when none is found. Check goes from the root's slots to the route,
 * the mesh builder and the road areas; CheckVariants looks at the row alone. The order matters
 * within Check, as later tests use components that earlier ones have found.
 */
#include "game/race/levels/LevelTemplateCheck.h"

#include <exception>

#include "game/race/MonoAutoCallLevelRebuild.h"
#include "game/race/levels/LevelInfo.h"
#include "game/race/levels/MonoLevelConst.h"
#include "game/race/route/MonoCarValidArea.h"
#include "game/race/route/MonoCarValidAreaGroup.h"
#include "game/race/route/MonoLevelStructForCar2.h"

std::string LevelTemplateCheck::Check(const engine::GameObject& level, int racers, bool isBoss) {
    const auto* constants = level.GetComponent<MonoLevelConst>();
    if (!constants) return "MonoLevelConst is missing on the level root";
    const int slots = static_cast<int>(constants->beginPosList.size());
    // A boss race needs three start slots whatever the racer count; the podium test below still
    // goes by racers.
    const int needed = isBoss ? 3 : racers;
    if (slots < needed)
        return "beginPosList has " + std::to_string(slots) + " slots for " + std::to_string(needed) + " racers";
    // Spare slots are tested as well, so an empty entry past the needed ones also fails the level.
    for (int i = 0; i < slots; ++i)
        if (!constants->beginPosList[static_cast<std::size_t>(i)]) return "beginPosList[" + std::to_string(i) + "] is empty";
    if (static_cast<int>(constants->endPosList.size()) < racers)
        return "endPosList has " + std::to_string(constants->endPosList.size()) + " slots for " + std::to_string(racers) + " racers";
    const auto* route = level.GetComponent<MonoLevelStructForCar2>();
    if (!route) return "MonoLevelStructForCar2 is missing on the level root";
    // CheckRoute reports a bad route by throwing; its message becomes the result like that of the
    // other tests.
    try {
        route->CheckRoute(level.name);
    } catch (const std::exception& e) {
        return e.what();
    }
    if (!level.GetComponentInChildren<MonoAutoCallLevelRebuild>(true)) return "MonoAutoCallLevelRebuild is missing";
    const auto* areas = level.GetComponentInChildren<MonoCarValidAreaGroup>(true);
    if (!areas || areas->validAreaList.empty()) return "MonoCarValidAreaGroup has no validAreaList";
    for (std::size_t i = 0; i < areas->validAreaList.size(); ++i) {
        const MonoCarValidArea* area = areas->validAreaList[i].get();
        const std::string field = "MonoCarValidAreaGroup.validAreaList[" + std::to_string(i) + "]";
        if (!area) return field + " is empty";
        // The entry at index 2 must have id 3; with id 4 the text reads "id is 4, not 3".
        if (area->id != static_cast<int>(i) + 1)
            return field + ".id is " + std::to_string(area->id) + ", not " + std::to_string(i + 1) + ": areas are numbered from 1 without gaps";
    }
    return {};
}

std::string LevelTemplateCheck::CheckVariants(const LevelInfo& level) {
    // A variant that fits Low also fits the higher tiers, so this one lookup ensures that GetInfo
    // finds something for each of them.
    if (!level.GetInfo(FpsLevel::Low)) return "no Low variant";
    for (std::size_t i = 0; i < level.PerformanceLinkedLevelList.size(); ++i)
        if (level.PerformanceLinkedLevelList[i].AAReference.RuntimeKey().empty())
            return "PerformanceLinkedLevelList[" + std::to_string(i) + "].AAReference is empty";
    return {};
}
