#pragma once

#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrateFromBrann.h"
#include "game/frame/l10n/Il8nElement.h"

// The localisation table: every text the game shows, by id and Chinese source text.
class SO_Il8n : public AbsExcelSupportDatacrateFromBrann {
public:
    ~SO_Il8n() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_Il8n";

    std::vector<Il8nElement> Il8nList;
};
