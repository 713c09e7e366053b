/*
 * Forwards immediate-mode calls to the installed backend and does nothing when there is none. Each
 * call loads the atomic pointer once, so the null test and the use see the same backend. Nothing
 * here owns it: whoever installs a backend must keep it alive until it is removed and calls in
 * progress have returned.
 */
#include "engine/platform/Gui.h"

#include <atomic>

#include "engine/platform/Settings.h"

namespace engine {
namespace {

std::atomic<GuiBackend*> current{nullptr};

}  // namespace

void Gui::Label(const Rect& position, std::string_view richText) {
    if (GuiBackend* backend = current.load()) backend->Label(position, richText);
}

bool Gui::Button(const Rect& position, std::string_view text) {
    GuiBackend* backend = current.load();
    return backend != nullptr && backend->Button(position, text);
}

// The backend may clear `open`; without a backend it keeps its value.
void Gui::LogConsole(std::span<const LogEntry> entries, bool& open) {
    if (GuiBackend* backend = current.load()) backend->LogConsole(entries, open);
}

void Gui::Box(const Rect& position, const Color& color) {
    if (GuiBackend* backend = current.load()) backend->Box(position, color);
}

void Gui::SetBackend(GuiBackend* backend) { current.store(backend); }

GuiBackend* Gui::backend() { return current.load(); }

bool Gui::DebugOverlaysAllowed() {
#ifdef NDEBUG
    constexpr bool releaseBuild = true;
#else
    constexpr bool releaseBuild = false;
#endif
    // Debug builds stop at the first operand and do not look up the setting.
    return !releaseBuild || Settings::GetBool("debug-gui", false);
}

}  // namespace engine
