#pragma once

#include <string>
#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"

enum class ItemTypeEnum { Currency = 0, InGameItem = 1, Motorcycle = 2, Decoration = 3, Outfit = 4, CustomizePart = 5 };

// How an item's Icon is resolved: no icon of its own, an addressable key, or a sprite name inside the sprite
// atlas of the item's identifier range.
enum class ItemIconType { Auto = 0, AAPath = 1, SpriteAtlasPath = 2 };

// One catalogue entry.
struct Item {
    int ID = 0;
    std::string Desc;
    std::string Name;  // the shown name, a localisation source text
    ItemTypeEnum ItemType = ItemTypeEnum::Currency;
    int Quality = 0;  // 2 picks the first background of the vehicle purchase card
    ItemIconType IconType = ItemIconType::Auto;
    std::string Icon;
};

// The item catalogue; the item manager loads it in its Init().
class SO_Item : public AbsExcelSupportDatacrate {
public:
    ~SO_Item() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_Item";

    std::vector<Item> ItemList;
};
