/*
 * Destructor only; ordering and filtering of offers are left to the readers.
 */
#include "game/frame/tables/SO_ShopItem.h"

#include "engine/assets/Fields.h"

SO_ShopItem::~SO_ShopItem() = default;
