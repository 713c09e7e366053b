/*
 * Defines the destructor out of line, so one translation unit emits it.
 */
#include "game/frame/tables/AbsDatacrate.h"

#include "engine/assets/Fields.h"

AbsDatacrate::~AbsDatacrate() = default;

