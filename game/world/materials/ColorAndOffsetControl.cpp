/*
 * Awake turns the device tier into a number of frames to skip and prepares the entries, and Update
 * then runs whichever animations each entry has switched on.
 */
#include "game/world/materials/ColorAndOffsetControl.h"

#include "engine/core/Time.h"
#include "game/sdk/performance/PerformanceTool.h"

void ColorAndOffsetControl::Awake() {
    if (infoList.empty() || isInit) return;
    isInit = true;
    switch (PerformanceTool::currentFpsLevel) {
        case FpsLevel::Low: frameGap = 2; break;
        case FpsLevel::Mid: frameGap = 1; break;
        default: frameGap = 0; break;
    }
    // Has to come before the loop below, because Start reads the material without checking it.
    std::erase_if(infoList, [](const SingleColorAndOffsetInfo& info) { return !info.material; });
    for (auto& info : infoList) info.Start();
}

void ColorAndOffsetControl::Update() {
    if (frameGap != 0) {
        ++frame;
        // With a gap of 2, counts 1 and 2 return here and 3 goes on, after which the count begins
        // again from 0.
        if (frame % (frameGap + 1) != 0) return;
    }
    frame = 0;
    // Only this frame's time: thinned updates run the animations slower on purpose.
    const float dt = engine::Time::deltaTime();
    for (auto& info : infoList) {
        if (!info.material) continue;
        if (info.isOpenEmissionAnim) info.UpdateEmission(dt);
        if (info.isOpenUVAnim) info.UpdateOffset(dt);
    }
}
