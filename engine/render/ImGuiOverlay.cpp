/*
 * Draws the immediate-mode GUI (labels, buttons, boxes and a log window) with Dear ImGui on top of
 * an SDL window and its OpenGL context. The constructor sets up the ImGui context, filters window
 * events through it, and adds two GUI-phase hooks that open and render the ImGui frame. Label,
 * Button, Box and LogConsole must run between those two hooks, since they only add to the open
 * frame. The destructor undoes the setup, destroying the context last.
 */
#include "engine/render/ImGuiOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <string>

#include "engine/platform/Settings.h"
#include "engine/render/Window.h"
#include "engine/ui/text/RichTextParser.h"

namespace engine {
namespace {

// Encodes one code point as one to four UTF-8 bytes: the lead byte carries the length and top
// bits, each further byte six bits. U+4E2D takes the three-byte branch and becomes E4 B8 AD.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

ImGuiOverlay::ImGuiOverlay(Window& window) : window_(window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without an ini file name ImGui neither loads nor saves window layout on disk.
    io.IniFilename = nullptr;
    const std::string font = Settings::Get("gui-font", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    std::error_code ec;
    // The error_code overload keeps a failed lookup from throwing; with no font added, ImGui uses
    // its built-in one.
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
        // True only for mouse or keyboard events that ImGui wants for itself; other events, such
        // as a window resize, always give false even though ImGui has processed them too.
        return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
    });
    // NewFrame must come before the first widget call of the frame. Restarting buttons_ here gives
    // the nth button the same id in every frame.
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

// The Gui, the hooks and the event filter let go first because they all call into ImGui; the two
// ImGui backends then shut down while their context still exists.
ImGuiOverlay::~ImGuiOverlay() {
    Gui::SetBackend(nullptr);
    Runtime::RemoveHook(begin_);
    Runtime::RemoveHook(end_);
    window_.SetEventFilter(nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

// Rich text as the UI labels read it (colour by name or value, size, nested), drawn run by run on one line
// per line break; the rect gives the place only, so a readout never breaks inside a number.
void ImGuiOverlay::Label(const Rect& position, std::string_view richText) {
    ImFont* font = ImGui::GetFont();
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    ImVec2 pen{position.x, position.y};
    float lineHeight = 0.0f;
    std::string run;
    ImU32 runColor = IM_COL32_WHITE;
    float runSize = font->FontSize;
    // Draws the collected run in its own colour and size, then moves the pen right by its measured
    // width. The tallest run sets the line height.
    auto flush = [&] {
        if (run.empty()) return;
        draw->AddText(font, runSize, pen, runColor, run.c_str());
        pen.x += font->CalcTextSizeA(runSize, FLT_MAX, 0.0f, run.c_str()).x;
        lineHeight = std::max(lineHeight, runSize);
        run.clear();
    };
    for (const TextElement& e : RichTextParser::Parse(richText, font->FontSize, true)) {
        const float size = e.size > 0 ? e.size : font->FontSize;
        if (e.kind == TextElement::Kind::LineBreak) {
            flush();
            // An empty line has no height of its own, so the break's size is used. A line mixing
            // sizes 18 and 30 moves the pen down by 30.
            pen = {position.x, pen.y + (lineHeight > 0 ? lineHeight : size)};
            lineHeight = 0.0f;
            continue;
        }
        if (e.kind != TextElement::Kind::Character) continue;
        const ImU32 color =
            e.hasColor ? ImGui::ColorConvertFloat4ToU32({e.color.r, e.color.g, e.color.b, e.color.a}) : IM_COL32_WHITE;
        // A change of style must flush before runColor and runSize are overwritten, or the
        // collected text would be drawn in the new style.
        if (color != runColor || size != runSize) flush();
        runColor = color;
        runSize = size;
        AppendUtf8(run, e.character);
    }
    flush();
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
    // ImGui reports the click when the mouse is released over the button, which relies on the id
    // staying the same since the press.
    const bool clicked = ImGui::Button((std::string(text) + id).c_str(), {position.width, position.height});
    ImGui::End();
    ImGui::PopStyleVar();
    return clicked;
}

// Behind every ImGui window, so the buttons drawn over it stay on top.
void ImGuiOverlay::Box(const Rect& position, const Color& color) {
    // Takes two corners, not a size: x 10 with width 100 ends at 110. The last argument rounds the
    // corners.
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
            // The message goes through %s so that a percent sign in it is not read as a format.
            ImGui::TextColored(color, "%s", e.message.c_str());
        }
        // Follows new entries only while the view is already at the bottom, so scrolling up to
        // read is not undone.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    }
    // End must be called even when Begin returned false for a collapsed window.
    ImGui::End();
}

}  // namespace engine
