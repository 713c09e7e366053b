#pragma once

#include <span>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

// Draws the immediate-mode calls of the debug overlays. The renderer installs one over Dear ImGui and
// runs the GUI pass inside its ImGui frame; tests install their own.
class GuiBackend {
public:
    virtual ~GuiBackend() = default;
    // Positions are screen pixels from the top-left corner. Labels take the rich-text tags <size> and <color>.
    virtual void Label(const Rect& position, std::string_view richText) = 0;
    // True in the pass in which the button was clicked.
    virtual bool Button(const Rect& position, std::string_view text) = 0;
    // The in-game log console; sets `open` false when the player closes it.
    virtual void LogConsole(std::span<const LogEntry> entries, bool& open) = 0;
    // A filled rectangle behind the pass's buttons and labels (a panel's backdrop).
    virtual void Box(const Rect& position, const Color& color) {
        (void)position;
        (void)color;
    }
};

// Immediate-mode GUI for OnGUI hooks. Without a backend nothing is drawn and no button is ever clicked.
class Gui {
public:
    static void Label(const Rect& position, std::string_view richText);
    static bool Button(const Rect& position, std::string_view text);
    static void LogConsole(std::span<const LogEntry> entries, bool& open);
    static void Box(const Rect& position, const Color& color);

    // Not owned; nullptr removes it.
    static void SetBackend(GuiBackend* backend);
    static GuiBackend* backend();

    // The log viewer exposes internals to the player: on in debug builds, in release builds only when the
    // "debug-gui" setting is on.
    static bool DebugOverlaysAllowed();
};

}  // namespace engine
