#include "game/frame/tables/TempSO.h"

#include "engine/assets/Fields.h"

SR_FIELDS_BASE(TempSO, AbsDatacrate, timeArray, changeIndex, scale, scaleTime, changeColorTime, oneWait, speed,
               loopScale, loopTime, textWait)

TempSO::~TempSO() = default;

engine::Ref<TempSO> TempSO::instance() { return engine::Resources::Load<TempSO>(ResourcePath); }
