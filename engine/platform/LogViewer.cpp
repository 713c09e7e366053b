#include "engine/platform/LogViewer.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/platform/Gui.h"

namespace engine {
namespace {
const auto registered = ComponentRegistry::Register<LogViewer>("engine.LogViewer");
}  // namespace

void LogViewer::OnGUI() {
    if (!shown_) return;
    const auto entries = Log::Entries();
    Gui::LogConsole(entries, shown_);
}

}  // namespace engine
