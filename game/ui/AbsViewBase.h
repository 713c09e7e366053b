#pragma once

#include <any>

#include "engine/core/Component.h"
#include "game/ui/ViewCode.h"

// Base of every screen: its code and the data it was opened with.
class AbsViewBase : public engine::Component {
public:
    // Reads the view data; nothing in the base.
    virtual void InitViewData() {}

    const ViewCode* ViewCode_ = nullptr;
    std::any viewData;
};
