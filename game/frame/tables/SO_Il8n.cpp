#include "game/frame/tables/SO_Il8n.h"

#include "engine/assets/Fields.h"

SR_FIELDS(Il8nElement, ID, Main, DevelopDic)
SR_FIELDS_BASE(SO_Il8n, AbsExcelSupportDatacrateFromBrann, Il8nList)

SO_Il8n::~SO_Il8n() = default;
