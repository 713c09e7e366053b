/*
 * Holds just the marker class's destructor; the class adds no behaviour to AbsDatacrate.
 */
#include "game/frame/tables/AbsExcelSupportDatacrate.h"

#include "engine/assets/Fields.h"

AbsExcelSupportDatacrate::~AbsExcelSupportDatacrate() = default;

