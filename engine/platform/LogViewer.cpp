/*
 * Draws the log's entries while shown; passing shown_ by reference lets the console close itself.
 */
#include "engine/platform/LogViewer.h"

#include "engine/core/Log.h"
#include "engine/platform/Gui.h"

namespace engine {
void LogViewer::OnGUI() {
    if (!shown_) return;
    const auto entries = Log::Entries();
    Gui::LogConsole(entries, shown_);
}

}  // namespace engine
