#pragma once

#include <string>
#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"
#include "game/garage/CarDataStorage.h"

// One computer-driven opponent: the vehicle it drives, its dressing and the numbers of its speed rules.
class AIConfig {
public:
    int AiID = 0;
    int CarID = 0;
    int Stars = 0;
    int Level = 0;
    int DriverID = 0;
    int DriverOutfitID = 0;
    int WheelID = 0;
    int NeonLampID = 0;
    int PaintID = 0;
    float DelayBegin = 0;
    float AheadSecWait = 0;
    float SlowSpeedPercent = 0;
    float BehindSecOriSpeed = 0;
    float UpSpeedPercent = 0;
    float MaxSpeed = 0;
};

// One level's roster of opponent ids, in start-slot order from slot 1.
class AiArray {
public:
    std::vector<int> aiArray;
    int Length() const { return static_cast<int>(aiArray.size()); }
    int operator[](int index) const { return aiArray.at(index); }
};

class SO_AIConfig : public AbsExcelSupportDatacrate {
public:
    ~SO_AIConfig() override;
    static constexpr const char* ResourcePath = "Datacrate_2/SO_AIConfig";
    static engine::Ref<SO_AIConfig> Instance();
    std::vector<AIConfig> aiConfigList;

    // The first row of `id`, or null.
    const AIConfig* Find(int id) const;
    // The opponent's vehicle record from its row; throws std::out_of_range for an id without a row.
    CarDataStorage CreateAiStorage(int id, const AIConfig** row = nullptr) const;
};
