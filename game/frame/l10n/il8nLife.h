#pragma once

#include <string>
#include <vector>

#include "game/frame/l10n/iCleanUp.h"

// A label kept translated from its source text and format arguments until it is cleaned up.
class il8nLife : public iCleanUp {
public:
    virtual void Init(const std::string& main, const std::vector<std::string>& formats) = 0;
};
