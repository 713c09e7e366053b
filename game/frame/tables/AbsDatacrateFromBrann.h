#pragma once

#include <string>

#include "engine/assets/DataAsset.h"

// Base of assets that hold dictionary fields; its two fields are editing notes, as on AbsDatacrate.
class AbsDatacrateFromBrann : public engine::DataAsset {
public:
    ~AbsDatacrateFromBrann() override;

    std::string SO_CHN;
    bool isLockCHN = false;
};
