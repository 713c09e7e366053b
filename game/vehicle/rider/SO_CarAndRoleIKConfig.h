#pragma once

#include <vector>

#include "game/frame/tables/AbsDatacrate.h"
#include "game/vehicle/rider/IkConfig.h"

// The rider poses of every vehicle with a rider.
class SO_CarAndRoleIKConfig : public AbsDatacrate {
public:
    ~SO_CarAndRoleIKConfig() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_CarAndRoleIKConfig";

    static engine::Ref<SO_CarAndRoleIKConfig> Instance();

    std::vector<CarAndRoleIkConfig> ikConfigList;
};
