#pragma once

#include <string>
#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"

struct PaintConfig {
    int ID = 0;         // item identifier
    int BelongCar = 0;  // the CarID of the only vehicle that can wear it
    std::string Desc;
};

// The paints, loaded once on first use.
class SO_AllPaint : public AbsExcelSupportDatacrate {
public:
    ~SO_AllPaint() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_AllPaint";

    static engine::Ref<SO_AllPaint> Instance();

    std::vector<PaintConfig> PaintList;
};
