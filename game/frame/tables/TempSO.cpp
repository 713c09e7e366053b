/*
 * Keeps no slot of its own, unlike the tables that use LoadDatacrate.
 */
#include "game/frame/tables/TempSO.h"

#include "engine/assets/Fields.h"

TempSO::~TempSO() = default;

engine::Ref<TempSO> TempSO::instance() { return engine::Resources::Load<TempSO>(ResourcePath); }
