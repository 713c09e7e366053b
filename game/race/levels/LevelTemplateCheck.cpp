#include "game/race/levels/LevelTemplateCheck.h"

#include <exception>

#include "game/race/MonoAutoCallLevelRebuild.h"
#include "game/race/levels/LevelInfo.h"
#include "game/race/levels/MonoLevelConst.h"
#include "game/race/route/MonoLevelStructForCar2.h"

std::string LevelTemplateCheck::Check(const engine::GameObject& level, int racers, bool isBoss) {
    const auto* constants = level.GetComponent<MonoLevelConst>();
    if (!constants) return "MonoLevelConst is missing on the level root";
    const int slots = static_cast<int>(constants->beginPosList.size());
    const int needed = isBoss ? 3 : racers;
    if (slots < needed)
        return "beginPosList has " + std::to_string(slots) + " slots for " + std::to_string(needed) + " racers";
    for (int i = 0; i < slots; ++i)
        if (!constants->beginPosList[static_cast<std::size_t>(i)]) return "beginPosList[" + std::to_string(i) + "] is empty";
    if (static_cast<int>(constants->endPosList.size()) < racers)
        return "endPosList has " + std::to_string(constants->endPosList.size()) + " slots for " + std::to_string(racers) + " racers";
    const auto* route = level.GetComponent<MonoLevelStructForCar2>();
    if (!route) return "MonoLevelStructForCar2 is missing on the level root";
    try {
        route->CheckRoute(level.name);
    } catch (const std::exception& e) {
        return e.what();
    }
    if (!level.GetComponentInChildren<MonoAutoCallLevelRebuild>(true)) return "MonoAutoCallLevelRebuild is missing";
    return {};
}

std::string LevelTemplateCheck::CheckVariants(const LevelInfo& level) {
    if (!level.GetInfo(FpsLevel::Low)) return "no Low variant";
    for (std::size_t i = 0; i < level.PerformanceLinkedLevelList.size(); ++i)
        if (level.PerformanceLinkedLevelList[i].AAReference.RuntimeKey().empty())
            return "PerformanceLinkedLevelList[" + std::to_string(i) + "].AAReference is empty";
    return {};
}
