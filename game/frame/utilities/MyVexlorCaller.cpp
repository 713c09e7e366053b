/*
 * Each GUI pass decides whether to draw the button, and a click feeds the counter kept in hitCount
 * and time until the viewer cached by Awake is shown.
 */
#include "game/frame/utilities/MyVexlorCaller.h"

#include <chrono>

#include "engine/math/Rect.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Gui.h"

void MyVexlorCaller::Awake() { vexlor = GetComponent<engine::LogViewer>(); }

void MyVexlorCaller::OnGUI() {
    if (!isEnable || !vexlor || vexlor->isShown() || !engine::Gui::DebugOverlaysAllowed()) return;
    const engine::Rect position(0.15f * static_cast<float>(engine::DeviceInfo::ScreenWidth()),
                                0.25f * static_cast<float>(engine::DeviceInfo::ScreenHeight()), 200, 50);
    if (engine::Gui::Button(position, "看Log")) OnClick();
}

void MyVexlorCaller::OnClick() {
    const engine::DateTime now = engine::DateTime::Now();
    // The window isn't renewed by later clicks: with clicks at 0, 1.0 and 1.6 s, the third starts
    // a new series.
    if (hitCount > 0 && now - time < std::chrono::milliseconds(1500)) {
        if (++hitCount >= 3) {
            vexlor->Show();
            hitCount = 0;
        }
        return;
    }
    time = now;
    hitCount = 1;
}
