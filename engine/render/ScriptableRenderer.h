#pragma once

#include <vector>

#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/ScriptableRenderPass.h"

namespace engine {

class ScriptableRendererFeature;

// The renderer of one camera's frame, as features see it: where the camera draws and the queue of passes.
class ScriptableRenderer {
public:
    RenderTargetIdentifier cameraColorTarget() const { return RenderTargetIdentifier::CameraTarget(); }
    // Not owned; the pass must live until the frame is drawn.
    void EnqueuePass(ScriptableRenderPass* pass);
    const std::vector<ScriptableRenderPass*>& queue() const { return queue_; }

    // Features asked to add their passes for every camera, every frame. Not owned; Create() runs on adding.
    static void AddFeature(ScriptableRendererFeature* feature);
    static void RemoveFeature(ScriptableRendererFeature* feature);
    static const std::vector<ScriptableRendererFeature*>& features();

private:
    std::vector<ScriptableRenderPass*> queue_;
};

// A custom addition to the pipeline: Create builds its passes, AddRenderPasses queues them per camera.
class ScriptableRendererFeature {
public:
    virtual ~ScriptableRendererFeature();

    bool isActive = true;

    virtual void Create() = 0;
    virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& renderingData) = 0;
};

}  // namespace engine
