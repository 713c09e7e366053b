#pragma once

#include <memory>
#include <string>

namespace engine {

// An OpenGL 3.3 core context without a display (EGL: Mesa's surfaceless platform, else the default display
// with a small pbuffer), for screenshots and tests. Current on the calling thread while it lives.
class OffscreenContext {
public:
    // Null, with the reason in `error`, when no EGL device can be made.
    static std::unique_ptr<OffscreenContext> Create(std::string& error);
    ~OffscreenContext();

    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    struct Handles;

private:
    explicit OffscreenContext(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
};

}  // namespace engine
