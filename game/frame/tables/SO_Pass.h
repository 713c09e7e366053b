#pragma once

#include <string>
#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"

struct SinglePassLevel {
    int Level = 0;  // its position in the list plus one
    int PayRewardID = 0;
    int PayRewardCount = 0;
    int FreeRewardID = 0;
    int FreeRewardCount = 0;
    int ExpRequest = 0;  // experience that completes the level
};

// One pass season.
struct PassConfig {
    int UniqueID = 0;
    std::string Price;
    std::string OriPrice;
    std::vector<SinglePassLevel> passLevelList;

    // Renumbers the levels 1, 2, ... in list order (the authoring tool's hook after an edit of the list).
    void OnCollectionChange();
};

// The season pass.
class SO_Pass : public AbsExcelSupportDatacrate {
public:
    ~SO_Pass() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_Pass";

    static engine::Ref<SO_Pass> Instance();

    // The price of the next bought level, by how many were bought; the last entry serves from then on.
    std::vector<int> buyExpRequestList;
    std::string productID;  // the premium pass's store product; also names its advert-watch counter
    float price = 0;
    std::vector<PassConfig> passList;
};
