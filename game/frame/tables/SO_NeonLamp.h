#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "game/frame/tables/AbsExcelSupportDatacrate.h"

struct NeonLampConfig {
    int ID = 0;  // item identifier
    std::string Desc;
    engine::AssetReference AAReference;  // the lamp's template
};

// The tyre marks and neon lamps.
class SO_NeonLamp : public AbsExcelSupportDatacrate {
public:
    ~SO_NeonLamp() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_NeonLamp";

    static engine::Ref<SO_NeonLamp> Instance();

    std::vector<NeonLampConfig> NeonLampList;
};
