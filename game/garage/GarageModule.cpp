/*
 * Describes the upgrade tables and the vehicle paint types to the engine field by field, naming
 * the fields that must be present; rows nest in a vehicle's entry, and entries in the table asset.
 */
#include "game/garage/GarageModule.h"

#include "engine/assets/Fields.h"
#include "game/garage/CarPaintAndUpgrade.h"
#include "game/garage/CarUpgradeConfig.h"
#include "game/garage/SO_CarUpgradeConfig.h"
#include "game/garage/UpgradeInfo.h"

void RegisterGarageModule() {
    // Star and level identify a row, so both are required; scores and costs are not.
    SR_TYPE(UpgradeInfo, Stars, Level, MaxSpeed, GearSpeedArray, AccelerationArray, ControlSmoothTime, MaxSpeedScore,
            AccelerationScore, ControlScore, UpgradeEngineCurrency, UpgradeAccelerationCurrency,
            UpgradeControlCurrency).Required({"Stars", "Level"});
    SR_TYPE(CarUpgradeConfig, CarID, Sort, Name, Rear, VelocityMax, AcceleratorMax, SteerAngleMax, upgradeList)
        .Required({"CarID", "upgradeList"});
    SR_TYPE(SO_CarUpgradeConfig, CarUpgradeConfigList).Base<AbsExcelSupportDatacrate>()
        .Required({"CarUpgradeConfigList"});
    SR_TYPE(CarPaintAndUpgrade::CarPart, carPartGrade, carPartProperty, meshRenderer);
    SR_TYPE(CarPaintAndUpgrade, CarPartList, RoleSkinnedMeshRendererArray, skidMarkWheelArray, skidMarkRoots);
}
