#pragma once

#include <string>
#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"

// What modification does to one vehicle: its slots per attribute and the gain of each point.
struct CarCustomizeConfig {
    int CarID = 0;
    int MaxSpeedAddSlot = 0;
    int AccelerationAddSSlot = 0;
    int ControlAddSlot = 0;
    float MaxSpeedAdd = 0;
    float MaxEngineTorqueAdd = 0;
    float MaxEngineToorqueAtRPMAdd = 0;
    float MaxEngineRPMAdd = 0;
    std::vector<float> GearRPMAddArray;  // one entry per gear
    float ControlSmoothTimeAdd = 0;
    float MaxSpeedScoreAdd = 0;
    float AccelerationScoreAdd = 0;
    float ControlScoreScoreAdd = 0;
};

// The modification table of every vehicle; the garage also loads it itself at set-up.
class SO_CarCustomizeConfig : public AbsExcelSupportDatacrate {
public:
    ~SO_CarCustomizeConfig() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_CarCustomizeConfig";

    static engine::Ref<SO_CarCustomizeConfig> Instance();

    std::vector<CarCustomizeConfig> CarCustomizeConfigList;
};
