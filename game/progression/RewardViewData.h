#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}

// What the result screen hands the paint reward screen: the reward reached and its item.
struct PaintRewardData {
    int Index = -1;
    int ItemID = 0;
};

// What the result screen hands the treasure reward screen: the reward reached, its item, count and gold icon.
struct ViewTreasureData {
    int Index = -1;
    int ItemID = 0;
    int Count = 0;
    engine::Ref<engine::Sprite> sprite_Gold;
};
