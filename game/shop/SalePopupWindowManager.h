#pragma once

#include "game/frame/managers/AbsManager.h"

// The sale pop-up queue. Stands in for the subsystem's manager until it is built: the start-up initialises it in order.
class SalePopupWindowManager : public AbsManagerSingleton<SalePopupWindowManager> {
public:
    void Init() override {}
};
