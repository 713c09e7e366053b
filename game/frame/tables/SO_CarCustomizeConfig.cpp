#include "game/frame/tables/SO_CarCustomizeConfig.h"

#include "engine/assets/Fields.h"

SR_FIELDS(CarCustomizeConfig, CarID, MaxSpeedAddSlot, AccelerationAddSSlot, ControlAddSlot, MaxSpeedAdd,
          MaxEngineTorqueAdd, MaxEngineToorqueAtRPMAdd, MaxEngineRPMAdd, GearRPMAddArray, ControlSmoothTimeAdd,
          MaxSpeedScoreAdd, AccelerationScoreAdd, ControlScoreScoreAdd)
SR_FIELDS_BASE(SO_CarCustomizeConfig, AbsExcelSupportDatacrate, CarCustomizeConfigList)

namespace {
engine::Ref<SO_CarCustomizeConfig> instance;
}  // namespace

SO_CarCustomizeConfig::~SO_CarCustomizeConfig() = default;

engine::Ref<SO_CarCustomizeConfig> SO_CarCustomizeConfig::Instance() { return LoadDatacrate(instance, ResourcePath); }
