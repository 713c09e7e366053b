#pragma once

#include <map>
#include <string>

#include "game/frame/l10n/Il8nCountry.h"

// One row of the localisation table: the Chinese source text (a line break written "<R|N>") and its
// translations; a row need not have every language.
struct Il8nElement {
    int ID = 0;
    std::string Main;
    std::map<Il8nCountry, std::string> DevelopDic;
};
