/*
 * Opens an SDL window with its OpenGL context and turns SDL events into calls on Input. Open sets
 * up the video subsystem, window and context in that order, and the destructor takes them down in
 * reverse. PollEvents drains the queue, converting positions to drawable pixels from the bottom
 * left, while Resized passes the drawable size on to Graphics and DeviceInfo, once at opening and
 * again at each size change.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Graphics.h"

namespace engine {

// Defined here so that the header needs no SDL types.
struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {

// Letters, digits and the few keys named in the first test are cast straight across, so KeyCode
// must give them SDL's numbers. The others are mapped one by one, and a key with no match becomes
// None, which PollEvents drops.
KeyCode KeyOf(SDL_Keycode key) {
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) || key == SDLK_SPACE ||
        key == SDLK_ESCAPE || key == SDLK_RETURN || key == SDLK_TAB || key == SDLK_BACKSPACE || key == SDLK_DELETE) {
        return static_cast<KeyCode>(key);
    }
    switch (key) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: break;
    }
    // SDL numbers F1 to F12 in a row, so F5 is KeyCode::F1 plus 4; KeyCode has to keep them in a
    // row too.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::None;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Touch events come as touches; the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // With both hints off, a tap arrives as a finger event alone and is not fed to Input a second
    // time as a mouse click.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    auto h = std::make_unique<Handles>();
    h->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!h->window) {
        error = SDL_GetError();
        // Each failure undoes what already succeeded, and takes the error text first, before the
        // clean-up calls can change it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    h->context = SDL_GL_CreateContext(h->window);
    if (!h->context) {
        error = SDL_GetError();
        SDL_DestroyWindow(h->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Asks for buffer swaps in step with the display's refresh; a driver that refuses is no reason
    // to fail.
    SDL_GL_SetSwapInterval(1);
    std::unique_ptr<Window> window(new Window(std::move(h)));
    // Sets the first sizes here, since PollEvents calls Resized only when a size-change event
    // comes.
    window->Resized();
    return window;
}

Window::Window(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

Window::~Window() {
    // The context goes before its window, and the subsystem both depend on goes last.
    SDL_GL_DeleteContext(handles_->context);
    SDL_DestroyWindow(handles_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    // The size in pixels, which on a high-DPI display can be larger than the window size SDL uses
    // for mouse positions.
    SDL_GL_GetDrawableSize(handles_->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handles_->window, &w, &h);
    return h;
}

void* Window::handle() const { return handles_->window; }
void* Window::glContext() const { return handles_->context; }

void Window::Resized() {
    Graphics::SetSurfaceSize(drawableWidth(), drawableHeight());
    DeviceInfo::SetScreenSize(drawableWidth(), drawableHeight());
    // The display the window is on; a driver that cannot tell (the dummy one) leaves the setting in charge.
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(handles_->window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) DeviceInfo::SetScreenDpi(dpi);
}

bool Window::PollEvents() {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(handles_->window, &windowW, &windowH);
    // An 800 by 600 window with a 1600 by 1200 drawable gives a scale of 2, so the mouse at (100,
    // 50) becomes (200, 1100). The minimum of 1 keeps a zero-sized window from dividing by zero.
    const float scaleX = static_cast<float>(drawableWidth()) / static_cast<float>(std::max(windowW, 1));
    const float scaleY = static_cast<float>(drawableHeight()) / static_cast<float>(std::max(windowH, 1));
    // Window points (top-left origin) to drawable pixels from the bottom left.
    auto pixel = [&](float x, float y) { return Vector2{x * scaleX, static_cast<float>(drawableHeight()) - y * scaleY}; };
    // SDL gives finger positions as fractions of the window, so they need no scale: y 0.25 on a
    // drawable 1200 high becomes 900.
    auto finger = [&](const SDL_TouchFingerEvent& f) {
        return Vector2{f.x * static_cast<float>(drawableWidth()), (1.0f - f.y) * static_cast<float>(drawableHeight())};
    };
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Closing and resizing are handled ahead of the filter, so a filter that claims the event
        // cannot hide them. Closing does not end the loop; events queued behind it are still
        // delivered.
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resized();
        if (filter_ && filter_(&e)) continue;
        switch (e.type) {
            case SDL_MOUSEMOTION: Input::FeedMouseMove(pixel(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Left is 0, right is 1, and the middle and any extra buttons all count as 2.
                const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                Input::FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, pixel(e.button.x, e.button.y));
                break;
            }
            case SDL_FINGERDOWN: Input::FeedTouchDown(e.tfinger.fingerId, finger(e.tfinger)); break;
            case SDL_FINGERMOTION: Input::FeedTouchMove(e.tfinger.fingerId, finger(e.tfinger)); break;
            case SDL_FINGERUP: Input::FeedTouchUp(e.tfinger.fingerId, finger(e.tfinger)); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Repeats sent while a key is held are dropped, so Input gets one press and one
                // release.
                if (!e.key.repeat) {
                    const KeyCode key = KeyOf(e.key.keysym.sym);
                    if (key != KeyCode::None) Input::FeedKey(key, e.type == SDL_KEYDOWN);
                }
                break;
            default: break;
        }
    }
    return open;
}

void Window::Present() { SDL_GL_SwapWindow(handles_->window); }

}  // namespace engine
