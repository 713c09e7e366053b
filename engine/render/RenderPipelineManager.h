#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Camera;
class ScriptableRenderContext;

// Notifications around each camera's frame. The context runs command buffers at once, on the camera's image.
class RenderPipelineManager {
public:
    using Callback = std::function<void(ScriptableRenderContext&, Camera&)>;
    using Id = std::uint64_t;

    static Id AddEndCameraRendering(Callback callback);
    static void RemoveEndCameraRendering(Id id);
    static void EndCameraRendering(ScriptableRenderContext& context, Camera& camera);
    // Whether anything listens: what it draws must see the camera's finished image.
    static bool HasEndCameraRendering();
};

// Times of the last frames in milliseconds: cpu from one drawn frame to the next, gpu inside the renderer
// (which waits for nothing, so it is the time of submitting the work).
struct FrameTiming {
    double cpuFrameTime = 0;
    double gpuFrameTime = 0;
};

class FrameTimingManager {
public:
    // Takes the frames drawn since the last capture as the latest timings.
    static void CaptureFrameTimings();
    // Copies up to `count` of the captured timings, newest first; returns how many.
    static int GetLatestTimings(int count, FrameTiming* timings);
    // The renderer reports each frame it drew.
    static void Record(FrameTiming timing);
};

}  // namespace engine
