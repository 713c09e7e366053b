#pragma once

#include <string>
#include <string_view>

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"

// Constants of the game's first tables; no code reads the asset's fields.
class SO_Constant : public engine::DataAsset {
public:
    ~SO_Constant() override;

    static constexpr const char* ResourcePath = "Datacrate/Constant/SO_Constant";

    static engine::Ref<SO_Constant> instance();

    // The save key of the rate-us state.
    static constexpr std::string_view BEEN_RATE_KEY = "BEEN_RATE_KEY";

    std::string desc;
    int RateUsFiveStarsGemReward = 100;
    int MaxNOSCount = 0;
};
