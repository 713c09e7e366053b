/*
 * Destructor only; finding an item by ID is left to the table's readers.
 */
#include "game/frame/tables/SO_Item.h"

#include "engine/assets/Fields.h"

SO_Item::~SO_Item() = default;
