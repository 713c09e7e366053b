#pragma once

#include <any>

#include "game/ui/ViewCode.h"

// A command about one screen; Execute hands it to the screen manager, which runs it over later frames.
class AbsViewCommand {
public:
    virtual ~AbsViewCommand() = default;
    virtual void Execute() const = 0;

    const ViewCode* viewCode = nullptr;
    std::any viewData;
};
