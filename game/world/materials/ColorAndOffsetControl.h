#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/world/materials/SingleColorAndOffsetInfo.h"

// Glows and scrolls the level's shared materials; lower device tiers update it less often.
class ColorAndOffsetControl : public engine::Component {
public:
    std::vector<SingleColorAndOffsetInfo> infoList;
    bool isInit = false;
    // Frames skipped between updates.
    int frameGap = 0;
    int frame = 0;

    void Awake() override;
    void Update() override;
};
