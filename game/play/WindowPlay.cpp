/*
 * Passes window events on to play: installing adds the keyboard driver, and a resize reaches the
 * touch pad if there is one.
 */
#include "game/play/WindowPlay.h"

#include "game/play/KeyboardFinger.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/vehicle/DragToMoveCar.h"

void WindowPlay::Install() { KeyboardFinger::Install(); }

void WindowPlay::ScreenResized(int width) {
    if (DragToMoveCar* pad = AbsUIManagerBase::Instance()->carController.get())
        pad->SetScreenWidth(static_cast<float>(width));
}
