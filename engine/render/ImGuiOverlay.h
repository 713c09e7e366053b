#pragma once

#include "engine/core/Runtime.h"
#include "engine/platform/Gui.h"

namespace engine {

class Window;

// The debug overlays' immediate-mode GUI over Dear ImGui, drawn on top of the window's frame: installs itself
// as the Gui backend and runs the GUI phase inside an ImGui frame. Takes the mouse and keys while the pointer
// is over one of its windows. Chinese text draws with the system's CJK font when it is there.
class ImGuiOverlay final : public GuiBackend {
public:
    explicit ImGuiOverlay(Window& window);
    ~ImGuiOverlay() override;

    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    void Label(const Rect& position, std::string_view richText) override;
    bool Button(const Rect& position, std::string_view text) override;
    void Box(const Rect& position, const Color& color) override;
    void LogConsole(std::span<const LogEntry> entries, bool& open) override;

private:
    Window& window_;
    Runtime::HookId begin_ = 0;
    Runtime::HookId end_ = 0;
    int buttons_ = 0;
};

}  // namespace engine
