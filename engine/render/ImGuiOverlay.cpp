#include "engine/render/ImGuiOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <filesystem>
#include <string>

#include "engine/platform/Settings.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

struct Styled {
    std::string text;
    ImU32 color = IM_COL32(255, 255, 255, 255);
    float size = 0.0f;  // 0: the font's own
};

// The <size=N> and <color=#RRGGBB[AA]> tags of a label: the first of each applies to the whole label.
Styled Parse(std::string_view rich) {
    Styled out;
    bool sized = false, coloured = false;
    for (std::size_t i = 0; i < rich.size();) {
        if (rich[i] != '<') {
            out.text += rich[i++];
            continue;
        }
        const std::size_t close = rich.find('>', i);
        if (close == std::string_view::npos) {
            out.text += rich.substr(i);
            break;
        }
        const std::string_view tag = rich.substr(i + 1, close - i - 1);
        if (!sized && tag.rfind("size=", 0) == 0) {
            out.size = std::strtof(std::string(tag.substr(5)).c_str(), nullptr);
            sized = true;
        } else if (!coloured && tag.rfind("color=#", 0) == 0 && (tag.size() == 13 || tag.size() == 15)) {
            const unsigned long v = std::strtoul(std::string(tag.substr(7)).c_str(), nullptr, 16);
            const bool alpha = tag.size() == 15;
            const unsigned long rgba = alpha ? v : (v << 8) | 0xff;
            out.color = IM_COL32((rgba >> 24) & 0xff, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff);
            coloured = true;
        } else if (tag != "/size" && tag != "/color") {
            out.text += rich.substr(i, close - i + 1);
        }
        i = close + 1;
    }
    return out;
}

}  // namespace

ImGuiOverlay::ImGuiOverlay(Window& window) : window_(window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    const std::string font = Settings::Get("gui-font", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    std::error_code ec;
    if (std::filesystem::exists(font, ec)) {
        io.Fonts->AddFontFromFileTTF(font.c_str(), 18.0f, nullptr, io.Fonts->GetGlyphRangesChineseFull());
    }
    ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.handle()), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    window_.SetEventFilter([](const void* event) {
        const auto* e = static_cast<const SDL_Event*>(event);
        ImGui_ImplSDL2_ProcessEvent(e);
        const ImGuiIO& io = ImGui::GetIO();
        const bool mouse = e->type == SDL_MOUSEMOTION || e->type == SDL_MOUSEBUTTONDOWN ||
                           e->type == SDL_MOUSEBUTTONUP || e->type == SDL_MOUSEWHEEL;
        const bool keys = e->type == SDL_KEYDOWN || e->type == SDL_KEYUP || e->type == SDL_TEXTINPUT;
        return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
    });
    begin_ = Runtime::AddHook(FramePhase::GUI, [this] {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        buttons_ = 0;
    }, -1);
    end_ = Runtime::AddHook(FramePhase::GUI, [] {
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }, 1);
    Gui::SetBackend(this);
}

ImGuiOverlay::~ImGuiOverlay() {
    Gui::SetBackend(nullptr);
    Runtime::RemoveHook(begin_);
    Runtime::RemoveHook(end_);
    window_.SetEventFilter(nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiOverlay::Label(const Rect& position, std::string_view richText) {
    const Styled s = Parse(richText);
    ImFont* font = ImGui::GetFont();
    ImGui::GetForegroundDrawList()->AddText(font, s.size > 0 ? s.size : font->FontSize,
                                            {position.x, position.y}, s.color, s.text.c_str(), nullptr,
                                            position.width);
}

bool ImGuiOverlay::Button(const Rect& position, std::string_view text) {
    // Each button is a small borderless window of its own at its place.
    const std::string id = "##gui-button-" + std::to_string(buttons_++);
    ImGui::SetNextWindowPos({position.x, position.y});
    ImGui::SetNextWindowSize({position.width, position.height});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin(id.c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoMove);
    const bool clicked = ImGui::Button((std::string(text) + id).c_str(), {position.width, position.height});
    ImGui::End();
    ImGui::PopStyleVar();
    return clicked;
}

// Behind every ImGui window, so the buttons drawn over it stay on top.
void ImGuiOverlay::Box(const Rect& position, const Color& color) {
    ImGui::GetBackgroundDrawList()->AddRectFilled({position.x, position.y},
                                                  {position.x + position.width, position.y + position.height},
                                                  ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a}),
                                                  12.0f);
}

void ImGuiOverlay::LogConsole(std::span<const LogEntry> entries, bool& open) {
    ImGui::SetNextWindowSize({520, 360}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Log", &open)) {
        for (const LogEntry& e : entries) {
            const ImVec4 color = e.level == LogLevel::Error     ? ImVec4(1.0f, 0.4f, 0.4f, 1)
                                 : e.level == LogLevel::Warning ? ImVec4(1.0f, 0.85f, 0.3f, 1)
                                                                : ImVec4(0.9f, 0.9f, 0.9f, 1);
            ImGui::TextColored(color, "%s", e.message.c_str());
        }
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    }
    ImGui::End();
}

}  // namespace engine
