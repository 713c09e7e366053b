#include "game/frame/tables/SO_Item.h"

#include "engine/assets/Fields.h"

SR_FIELDS(Item, ID, Desc, Name, ItemType, Quality, IconType, Icon)
SR_FIELDS_BASE(SO_Item, AbsExcelSupportDatacrate, ItemList)

SO_Item::~SO_Item() = default;
