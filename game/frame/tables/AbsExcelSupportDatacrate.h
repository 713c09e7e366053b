#pragma once

#include "game/frame/tables/AbsDatacrate.h"

// Marks an asset whose row lists are imported from a spreadsheet.
class AbsExcelSupportDatacrate : public AbsDatacrate {
public:
    ~AbsExcelSupportDatacrate() override;
};
