#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Recorded rendering commands, run in order when a render context executes the buffer.
class CommandBuffer {
public:
    struct GetTemporaryCmd {
        int nameId;
        RenderTextureDescriptor descriptor;
        FilterMode filter;
    };
    struct ReleaseTemporaryCmd {
        int nameId;
    };
    struct SetGlobalCmd {
        int nameId;
        ShaderValue value;
    };
    struct SetGlobalTargetCmd {
        int nameId;
        RenderTargetIdentifier target;
    };
    // No material: a plain copy. The source is bound as "_MainTex". A pass of -1 draws every pass of the
    // material's shader in order, each from the source.
    struct BlitCmd {
        RenderTargetIdentifier source;
        RenderTargetIdentifier destination;
        const Material* material;
        int pass;
    };
    struct SetTargetCmd {
        RenderTargetIdentifier target;
    };
    struct ClearCmd {
        bool depth;
        bool color;
        Color background;
    };
    struct DrawMeshCmd {
        std::shared_ptr<const Mesh> mesh;
        Matrix4x4 matrix;
        const Material* material;
        int pass;
    };
    using Command =
        std::variant<GetTemporaryCmd, ReleaseTemporaryCmd, SetGlobalCmd, SetGlobalTargetCmd, BlitCmd, SetTargetCmd,
                     ClearCmd, DrawMeshCmd>;

    std::string name;

    // A temporary target lives until released (or, if never released, until the end of the camera's frame;
    // a global texture pointing at it keeps the last image it held until the target is asked for again).
    // A width or height of -1 takes the camera target's.
    void GetTemporaryRT(int nameId, int width, int height, int depthBuffer = 0,
                        FilterMode filter = FilterMode::Point,
                        RenderTextureFormat format = RenderTextureFormat::Default);
    void GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor,
                        FilterMode filter = FilterMode::Point);
    void ReleaseTemporaryRT(int nameId);

    void SetGlobalFloat(int nameId, float value);
    void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(Shader::PropertyToID(name), value); }
    void SetGlobalColor(std::string_view name, Color value);
    void SetGlobalVector(std::string_view name, Vector4 value);
    void SetGlobalMatrix(std::string_view name, const Matrix4x4& value);
    void SetGlobalTexture(int nameId, RenderTargetIdentifier target);
    void SetGlobalTexture(std::string_view name, RenderTargetIdentifier target) {
        SetGlobalTexture(Shader::PropertyToID(name), target);
    }

    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination);
    void Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination, const Material* material,
              int pass = 0);
    void SetRenderTarget(RenderTargetIdentifier target);
    void ClearRenderTarget(bool clearDepth, bool clearColor, Color background);
    void DrawMesh(std::shared_ptr<const Mesh> mesh, const Matrix4x4& matrix, const Material* material, int pass = 0);

    void Clear() { commands_.clear(); }
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

// Reuses command buffers, so a pass that records every frame allocates nothing once warm.
class CommandBufferPool {
public:
    static CommandBuffer* Get(std::string_view name = {});
    // Clears it and takes it back; null is ignored.
    static void Release(CommandBuffer* buffer);
    static int pooledCount();
};

}  // namespace engine
