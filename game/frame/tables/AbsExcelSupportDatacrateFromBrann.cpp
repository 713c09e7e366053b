/*
 * Only the out-of-line destructor lives here; loading is left to derived assets.
 */
#include "game/frame/tables/AbsExcelSupportDatacrateFromBrann.h"

#include "engine/assets/Fields.h"

AbsExcelSupportDatacrateFromBrann::~AbsExcelSupportDatacrateFromBrann() = default;

