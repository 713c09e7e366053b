#include "game/frame/tables/SO_RoleDress.h"

#include "engine/assets/Fields.h"

SR_FIELDS(RoleDressInfo, ID, Reference)
SR_FIELDS_BASE(SO_RoleDress, AbsExcelSupportDatacrate, roleDressList)

SO_RoleDress::~SO_RoleDress() = default;
