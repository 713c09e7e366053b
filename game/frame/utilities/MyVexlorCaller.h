#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/LogViewer.h"

// A hidden "看Log" button next to the log viewer: three clicks within 1.5 s of the first open the viewer.
// Drawn only while the viewer is hidden, `isEnable` is set and debug overlays are allowed in this build.
class MyVexlorCaller : public engine::Component {
public:
    int hitCount = 0;
    engine::DateTime time;  // local time of the series' first click
    engine::Ref<engine::LogViewer> vexlor;
    bool isEnable = false;

    void Awake() override;
    void OnGUI() override;

private:
    void OnClick();
};
