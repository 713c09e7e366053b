#pragma once

#include <string>

#include "game/frame/managers/LoadingData.h"
#include "game/ui/AbsViewBase.h"

// The Loading screen, reduced to its logic until the screen framework draws it: every frame it reads the
// progress, clamps it to 0..1 and keeps it as a whole percentage; when the data says done it closes itself on
// its next frame and runs the finish action.
class ViewLoading : public AbsViewBase {
public:
    void InitViewData() override;
    void Update() override;

    LoadingData data;
    float progress = 0;
    std::string progressText;
};
