#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// What every draw of one camera shares: the view, the light, the environment and the global values that
// command buffers set. Global texture slots may name a target of the backend.
struct ShaderGlobals {
    Matrix4x4 view = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    Vector3 cameraPosition;
    Vector3 lightDirection{0, -1, 0};  // the way the light travels
    Color lightColor = Color::black();
    Color ambientSky, ambientEquator, ambientGround;
    bool fog = false;
    Color fogColor;
    float fogStart = 0, fogEnd = 1;
    int fogMode = 0;  // FogMode
    float fogDensity = 0;
    Color skyTop, skyHorizon, skyBottom;
    // The directional light's shadow map (in `targets` as "_ShadowMap") and its projection from world space.
    bool shadows = false;
    float shadowStrength = 1.0f;
    float shadowBias = 0.002f;
    Matrix4x4 worldToShadow = Matrix4x4::identity();
    MaterialPropertyBlock values;
    std::unordered_map<int, int> targets;  // property id -> backend target
};

// Sprite masking through the stencil: masks mark where their sprites show, and masked draws show only inside
// or only outside the marks.
enum class StencilUse { None, MarkMask, InsideMask, OutsideMask };

struct DrawCall {
    std::shared_ptr<const Mesh> mesh;
    int meshVersion = 0;
    bool dynamicMesh = false;  // rebuilt every frame (UI): streamed, not cached
    Matrix4x4 model = Matrix4x4::identity();
    int subMesh = -1;  // the whole index list
    const Material* material = nullptr;
    int pass = 0;
    const MaterialPropertyBlock* overrides = nullptr;
    bool receiveShadows = true;
    // The renderer's baked lighting, sampled at uv2 × scale + offset; none when null.
    const Texture* lightmap = nullptr;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
    // When clipped, only pixels inside the rect (target pixels from the bottom left) are drawn: UI masks.
    bool clipped = false;
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    StencilUse stencil = StencilUse::None;
};

// A graphics API. Target 0 is the surface the frame ends on (the window, or the off-screen picture).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The null backend draws nothing, and the pipeline skips all of its work for it.
    virtual bool IsNull() const { return false; }

    virtual void BeginFrame(int surfaceWidth, int surfaceHeight) = 0;
    virtual void EndFrame() = 0;

    virtual int CreateTarget(const RenderTextureDescriptor& descriptor, FilterMode filter) = 0;
    virtual void DestroyTarget(int target) = 0;
    // The target backing a render texture, made on first use.
    virtual int TargetFor(const RenderTexture& texture) = 0;
    virtual void SetTarget(int target) = 0;
    virtual void Clear(bool depth, bool color, Color background) = 0;
    // Takes the mask marks off the current target.
    virtual void ClearStencil() = 0;

    virtual void Draw(const DrawCall& call, const ShaderGlobals& globals) = 0;
    // Full-target pass from a source target (or texture, when sourceTexture is set) into another target,
    // the source bound as "_MainTex". Without a material, a plain copy.
    virtual void Blit(int source, const Texture* sourceTexture, int destination, const Material* material, int pass,
                      const ShaderGlobals& globals) = 0;

    // RGBA rows from the top; false when the target cannot be read.
    virtual bool ReadPixels(int target, int& width, int& height, std::vector<std::uint8_t>& rgba) = 0;
};

class NullBackend final : public RenderBackend {
public:
    bool IsNull() const override { return true; }
    void BeginFrame(int, int) override {}
    void EndFrame() override {}
    int CreateTarget(const RenderTextureDescriptor&, FilterMode) override { return 0; }
    void DestroyTarget(int) override {}
    int TargetFor(const RenderTexture&) override { return 0; }
    void SetTarget(int) override {}
    void Clear(bool, bool, Color) override {}
    void ClearStencil() override {}
    void Draw(const DrawCall&, const ShaderGlobals&) override {}
    void Blit(int, const Texture*, int, const Material*, int, const ShaderGlobals&) override {}
    bool ReadPixels(int, int&, int&, std::vector<std::uint8_t>&) override { return false; }
};

}  // namespace engine
