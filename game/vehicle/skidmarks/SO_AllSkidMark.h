#pragma once

#include <string>
#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"

// The tyre marks: each mark's item identifier and the addressable key of its emitter template.
class SO_AllSkidMark : public AbsExcelSupportDatacrate {
public:
    struct SkidMark {
        int ID = 0;
        std::string AAPath;
    };

    ~SO_AllSkidMark() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_AllSkidMark";

    static engine::Ref<SO_AllSkidMark> Instance();

    std::vector<SkidMark> SkidMarkList;
};
