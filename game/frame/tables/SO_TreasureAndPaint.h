#pragma once

#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"

struct TreasureData {
    int ItemID = 0;
    int Count = 0;
};

// The rewards paid, in list order, each time the treasure bar and the paint bar fill.
class SO_TreasureAndPaint : public AbsExcelSupportDatacrate {
public:
    ~SO_TreasureAndPaint() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_TreasureAndPaint";

    static engine::Ref<SO_TreasureAndPaint> Instance();

    std::vector<TreasureData> TreasureRewardList;
    std::vector<TreasureData> PaintRewardList;
    int RewardNOSCount = 0;
};
