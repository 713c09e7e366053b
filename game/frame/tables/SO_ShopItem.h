#pragma once

#include <string>
#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"

enum class ShopModuleEnum { Gold = 0, Nos = 1, Shield = 2, Package = 3 };

enum class PackTypeEnum { Once = 0, Repeat = 1, Resident = 2 };

// What brings an offer into view; 0 has no name and matches no trigger.
enum class PackShowTimeEnum { UnlockLevel = 1, GoldNotEnough = 2, SignIn = 3, NosZero = 4 };

struct IdAndCount {
    int ID = 0;
    int Count = 0;
};

// One shop package or offer. A value: readers take copies, so changing one leaves the table alone.
struct ShopItem {
    int ID = 0;
    std::string PackageName;  // also the store product of a paid package
    bool IsShowInShop = false;
    ShopModuleEnum ShopModule = ShopModuleEnum::Gold;
    int ModuleSort = 0;
    int InsideSort = 0;
    std::string IconAAPath;
    std::vector<IdAndCount> ContentList;
    std::string Price;
    std::string Discount;
    std::string OriPrice;
    PackTypeEnum PackType = PackTypeEnum::Once;
    PackShowTimeEnum FirstShow{};
    PackShowTimeEnum SecShow{};
    int FirstShowLevel = 0;
    int SecShowLevel = 0;
    int StayTime = 0;  // seconds an offer stays up once shown
    int CoolDownTime = 0;
    int ViewCount = 0;  // adverts that buy the package
};

// The shop's packages and offers; the shop manager loads it in its Init().
class SO_ShopItem : public AbsExcelSupportDatacrate {
public:
    ~SO_ShopItem() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_ShopItem";

    std::vector<ShopItem> shopItemList;
};
