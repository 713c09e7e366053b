#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The game's resizable window through SDL2, with an OpenGL 3.3 core context current on the calling thread.
// Its events feed engine/input: the mouse (left button as finger 0), touches and keys, in screen pixels from
// the bottom left; its drawable size is the renderer's surface and the device's screen size.
class Window {
public:
    // Null, with the reason in `error`, when no display or no OpenGL 3.3 context is available.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending events; false once the player closed the window.
    bool PollEvents();
    void Present();

    int drawableWidth() const;
    int drawableHeight() const;
    // The SDL_Window, for the ImGui overlay.
    void* handle() const;
    void* glContext() const;

    // Sees each SDL_Event first; returning true keeps it from the game's input (the overlay has it).
    void SetEventFilter(std::function<bool(const void* sdlEvent)> filter) { filter_ = std::move(filter); }

    struct Handles;

private:
    explicit Window(std::unique_ptr<Handles> handles);
    void Resized();

    std::unique_ptr<Handles> handles_;
    std::function<bool(const void*)> filter_;
};

}  // namespace engine
