#pragma once

#include <vector>

#include "game/frame/tables/AbsDatacrate.h"

// Timings of the daily-task cell's finishing animation; the cell reads timeArray and changeIndex.
class TempSO : public AbsDatacrate {
public:
    ~TempSO() override;

    static constexpr const char* ResourcePath = "TempSO";

    // Asks the resources for "TempSO" at every call (they hand back the asset loaded first).
    static engine::Ref<TempSO> instance();

    std::vector<float> timeArray;
    int changeIndex = 0;
    float scale = 0;
    float scaleTime = 0;
    float changeColorTime = 0;
    float oneWait = 0;
    float speed = 0;
    float loopScale = 0;
    float loopTime = 0;
    float textWait = 0;
};
