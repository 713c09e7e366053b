#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/frame/managers/AbsManager.h"
#include "game/frame/tables/SO_CarConfig.h"
#include "game/frame/tables/SO_CarCustomizeConfig.h"
#include "game/frame/tables/SO_CarCustomizePartsConfig.h"
#include "game/garage/CarDataStorage.h"
#include "game/garage/CarUpgradeConfig.h"
#include "game/garage/SO_CarUpgradeConfig.h"

struct NeonLampConfig;
struct WheelConfig;

// The owned vehicles and the selected one; the only writer of their save. Upgrades, star-ups and fitted
// modification parts change the selected record and rewrite the whole list at once.
class GarageManager : public AbsManagerSingleton<GarageManager> {
public:
    // Attribute types of the upgrade operations.
    static constexpr int Handling = 0;
    static constexpr int TopSpeed = 1;
    static constexpr int Acceleration = 2;

    std::optional<CarCustomizeConfig> customizeConfig;  // of the selected vehicle
    engine::Ref<SO_CarConfig> soCarConfig;
    CarDataStorage currentSelectData;  // a copy of the selected list entry
    CarUpgradeConfig config;           // of the selected vehicle
    std::vector<CarDataStorage> carUpgradeAndCustomizeStorageList;  // in order of acquisition
    engine::Ref<SO_CarCustomizeConfig> soCarCustomizeConfig;
    engine::Ref<SO_CarCustomizePartsConfig> carCustomizePartsConfig;
    engine::Ref<SO_CarUpgradeConfig> soCarUpgradeConfig;

    void Init() override { InitializerGarage(); }
    // Loads the tables and the owned records. A damaged save is set aside and the garage starts empty.
    void InitializerGarage();
    // Selects the saved vehicle, or the first owned one.
    engine::Task<> AfterInitWait() override;

    // Makes and saves the record of a newly granted vehicle; nothing when it is owned already. Throws when the
    // vehicle lacks a table row, before anything changes.
    void AddNewCar(int carID);
    void SelectCar(const CarDataStorage& carDataStorage);
    // Selects an owned vehicle and returns a copy of its record.
    CarDataStorage SelectCar(int id);
    // Writes the selected record (changed paint, wheel or tyre mark) back and saves the list.
    void SaveCurrentCarStorage();

    const CarUpgradeConfig& FindUpgradeConfigById(int carId) const;
    // Nothing when the customisation table is not loaded; throws when it has no row for `id`.
    std::optional<CarCustomizeConfig> FindCarCustomizeConfigById(int id) const;
    static const UpgradeInfo& FindAttributeByLv(const std::vector<UpgradeInfo>& infos, int lv);
    const std::vector<CarUpgradeConfig>& FindCarUpgradeConfigList() const;
    const UpgradeInfo& FindUpgradeInfoByIDStarsAndLevels(int carId, int star, int level) const;
    // The star's top row (last in list order).
    const UpgradeInfo& FindUpgradeHighestInfoByISL(int carId, int star) const;
    // Star 1's top row, whatever the star.
    const UpgradeInfo& FindUpgradeLowestInfoByISL(int carId, int star) const;
    // Nothing while no vehicle is selected.
    const CarUpgradeConfig* GetCurrentCarUpgradeConfig() const;
    static const NeonLampConfig& SelectLightInfoById(int id);
    static const WheelConfig& SelectWheelInfoById(int id);

    // The row one more level of an attribute at `lv` of `star` leads to; nothing at star 3's top.
    static const UpgradeInfo* GetNextUpgradeInfo(const CarUpgradeConfig& config, int star, int lv);
    // One level of attribute `type` reaching `nextInfo`; `num` is the attribute's score before it.
    void SetUpgradeAttribute(int type, const UpgradeInfo& nextInfo, int num);
    // A star up once all three levels have reached the star's top; the levels restart.
    void SetUpgradeStar(const CarUpgradeConfig& config);
    // Moves the three attributes onto `info`, the first row of star 3.
    void OnFinalStarsUpgradeAttribute(const UpgradeInfo& info);
    // Fits a modification part adding `num` points to attribute `type`.
    void SetUpgradeAttributeSlot(int type, int num, int id);
    static const UpgradeInfo* GetStarFirstInfo(const CarUpgradeConfig& config, int star);
    // The score of attribute `type` at level attributeLv + 1 of `star`; -1 when there is no such row or type.
    int GetNextUpgradeAttribute(int type, int id, int star, int attributeLv) const;

    // Bar fills of the attribute bars from score plus modification points; not clamped, so a vehicle
    // beyond the usual range overflows its bar.
    static float CalMaxSpeedValue(float x) { return (x - 210) / 160; }
    static float CalAccelerationValue(float x) { return (x - 80) / 60; }
    static float CalOperationValue(float x) { return (x - 120) / 250; }

private:
    void SaveList() const;
    // The selected record written back into the list, then the list saved.
    void SaveCurrentRecord();
    const CarConfig& FindCarConfigById(int carId) const;
};
