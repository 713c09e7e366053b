#pragma once

#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

// OpenGL 3.3 core through libepoxy. Needs a current context (Window or OffscreenContext) for its whole life.
// With an own surface (off-screen) target 0 is a framebuffer of its own at the surface size; otherwise it is
// the context's default framebuffer.
class GlBackend final : public RenderBackend {
public:
    explicit GlBackend(bool ownSurface);
    ~GlBackend() override;

    void BeginFrame(int surfaceWidth, int surfaceHeight) override;
    void EndFrame() override;
    int CreateTarget(const RenderTextureDescriptor& descriptor, FilterMode filter) override;
    void DestroyTarget(int target) override;
    int TargetFor(const RenderTexture& texture) override;
    void SetTarget(int target) override;
    void Clear(bool depth, bool color, Color background) override;
    void ClearStencil() override;
    void Draw(const DrawCall& call, const ShaderGlobals& globals) override;
    void Blit(int source, const Texture* sourceTexture, int destination, const Material* material, int pass,
              const ShaderGlobals& globals) override;
    bool ReadPixels(int target, int& width, int& height, std::vector<std::uint8_t>& rgba) override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
