#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderBackend.h"

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int blits = 0;
    int cameras = 0;
    int framesDrawn = 0;
    // The size the cameras drew the screen picture at, before it was scaled onto the surface.
    int screenWidth = 0;
    int screenHeight = 0;
};

// The renderer in force and the frame it draws in the Render phase of every frame. Starts with the null
// backend (headless runs and tests draw nothing and spend nothing).
class Graphics {
public:
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    static RenderBackend& backend();

    // The size of what the frame ends on (the window's drawable, or the off-screen picture).
    static void SetSurfaceSize(int width, int height);
    static int surfaceWidth();
    static int surfaceHeight();

    // The screen resolution the cameras draw at, scaled onto the surface (a lower device tier draws fewer
    // pixels); 0 by 0, the start and what a runtime reset restores, follows the surface.
    static void SetResolution(int width, int height);
    // In force: the one set, else the surface's.
    static int resolutionWidth();
    static int resolutionHeight();

    // Draws every camera, the custom passes, post-processing and the canvases. Runs in the Render phase.
    static void RenderFrame();

    // Outside a camera's frame, at once (a screen's backdrop taken after it opened): the buffer's commands,
    // with the surface as the camera target; a blit of `source` into `destination` through the material's
    // pass (every pass in order for -1; a plain copy without a material). Nothing with the null backend.
    static void ExecuteCommandBuffer(const CommandBuffer& buffer);
    static void Blit(const Texture* source, RenderTexture* destination, const Material* material = nullptr,
                     int pass = -1);

    // Counters of the last frame drawn (framesDrawn counts since the backend was set).
    static const RenderStats& stats();

    // The last frame drawn as PNG. False, with an error logged, when nothing was drawn or the file cannot
    // be written.
    static bool CaptureScreenshot(const std::filesystem::path& file);

    // The pipeline counts into it while it draws.
    static RenderStats& MutableStats();
};

}  // namespace engine
