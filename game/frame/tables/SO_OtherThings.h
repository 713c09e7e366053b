#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/platform/DateTime.h"
#include "game/frame/tables/AbsDatacrate.h"

// Miscellaneous tuning values. The initialisers are those of a new asset; the shipped asset sets its own.
// Fields no code reads are kept so the table stays complete.
class SO_OtherThings : public AbsDatacrate {
public:
    ~SO_OtherThings() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_OtherThings";

    static engine::Ref<SO_OtherThings> Instance();

    float blurRatio = 0;
    // Lateral steering gain by speed / 100 km/h, below 100 km/h.
    engine::AnimationCurve curveForPlayerHorizontalMove;
    int BossTreasureBeginCount = 0;
    int PassUnlockLevel = 0;
    int PassBeginCount = 0;
    engine::DateTime::Duration PassDuration{0};  // "[d.]hh:mm:ss" in the asset
    int PaintBeginCount = 0;
    int ThreeTreasureBeginCount = 0;
    // The treasure screen draws 1..ThreeTreasureDenominator and gives the triple treasure at or below this.
    int ThreeTreasureChance = 1;
    // Bounds of the garage's attribute bars.
    int VelocityMax = 0;
    int SteerAngleMax = 0;
    int AcceleratorMax = 0;
    int VelocityMin = 0;
    int SteerAngleMin = 0;
    int AcceleratorMin = 0;
    std::string s = "/";
    int ThreeTreasureDenominator = 100;
    float controlOffsetSmoothTime = 0.3f;
    float navForceRatio = 1;
    float navHForceRatio = 1;
    float navMinSpeed = 120;
    float returnMainRatio = 20;
    std::vector<int> staticConfig{2000001};
    // Gold for the garage's between-levels advert.
    int ADGetGoldBetweenLevel = 0;
    // How far a NOS boost may go above the vehicle's top speed, and its force.
    int nosMaxAboveMaxSpeed = 50;
    int nosForce = 300;
    // Least minutes between two sale pop-ups.
    double popWinTimeGap = 3;
};
