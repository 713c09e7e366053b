#include "game/frame/tables/SO_ShopItem.h"

#include "engine/assets/Fields.h"

SR_FIELDS(IdAndCount, ID, Count)
SR_FIELDS(ShopItem, ID, PackageName, IsShowInShop, ShopModule, ModuleSort, InsideSort, IconAAPath, ContentList, Price,
          Discount, OriPrice, PackType, FirstShow, SecShow, FirstShowLevel, SecShowLevel, StayTime, CoolDownTime,
          ViewCount)
SR_FIELDS_BASE(SO_ShopItem, AbsExcelSupportDatacrate, shopItemList)

SO_ShopItem::~SO_ShopItem() = default;
