/*
 * Looks up an opponent's row by id and turns it into the vehicle record used for garage cars.
 */
#include "game/world/ai/SO_AIConfig.h"

#include <stdexcept>

namespace {
engine::Ref<SO_AIConfig> instance;
}  // namespace

SO_AIConfig::~SO_AIConfig() = default;

engine::Ref<SO_AIConfig> SO_AIConfig::Instance() { return LoadDatacrate(instance, ResourcePath); }

const AIConfig* SO_AIConfig::Find(int id) const {
    for (const AIConfig& row : aiConfigList)
        if (row.AiID == id) return &row;
    return nullptr;
}

CarDataStorage SO_AIConfig::CreateAiStorage(int id, const AIConfig** row) const {
    const AIConfig* found = Find(id);
    if (!found) throw std::out_of_range("SO_AIConfig: no row for opponent " + std::to_string(id));
    // The row points into aiConfigList, so it is valid only while that list stays unchanged.
    if (row) *row = found;
    CarDataStorage data;
    data.CarId = found->CarID;
    data.StarLv = found->Stars;
    data.Wheel = found->WheelID;
    data.Paint = found->PaintID;
    data.SkidMark = found->NeonLampID;
    // One level feeds all three upgrades: Level 4 sets each to 4.
    data.operationLv = data.maxVelocityLv = data.accelerateLv = found->Level;
    return data;
}
