#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "game/frame/tables/AbsExcelSupportDatacrate.h"

struct RoleDressInfo {
    int ID = 0;
    engine::AssetReference Reference;  // the outfit's material
};

// The rider outfits; the vehicle dresser loads the table at each change of outfit.
class SO_RoleDress : public AbsExcelSupportDatacrate {
public:
    ~SO_RoleDress() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_RoleDress";

    std::vector<RoleDressInfo> roleDressList;
};
