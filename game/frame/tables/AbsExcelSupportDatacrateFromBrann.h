#pragma once

#include "game/frame/tables/AbsDatacrateFromBrann.h"

// A spreadsheet-imported asset with dictionary fields.
class AbsExcelSupportDatacrateFromBrann : public AbsDatacrateFromBrann {
public:
    ~AbsExcelSupportDatacrateFromBrann() override;
};
