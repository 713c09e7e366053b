#pragma once

#include "engine/assets/DataAsset.h"

// Base of the per-vehicle description assets.
class SO_DefineDependenceSupport : public engine::DataAsset {
public:
    ~SO_DefineDependenceSupport() override;
};
