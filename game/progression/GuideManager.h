#pragma once

#include "game/frame/managers/AbsManager.h"

// The one-shot guide hints. Stands in for the subsystem's manager until it is built: the start-up initialises it in order.
class GuideManager : public AbsManagerSingleton<GuideManager> {
public:
    void Init() override {}
};
