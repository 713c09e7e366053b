#pragma once

// What a window adds to play: the keyboard as a second finger, and the race touch pad told the new width
// when the window is resized (its steering centre line is half the screen's width).
class WindowPlay {
public:
    static void Install();
    static void ScreenResized(int width);
};
