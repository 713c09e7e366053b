/*
 * Draws a frame: each camera renders into its render texture or into one shared screen image,
 * which is then stretched onto target 0 with overlays on top. Within a camera, renderers are
 * sorted into item lists, and custom passes run between the built-in stages according to their
 * event. A static State keeps free targets, named temporaries and global shader values across
 * frames and command buffers; its globals must be copied into ShaderGlobals before a draw can see
 * them. CameraFrame runs command buffers against one camera's target. Targets leave the pool
 * through Acquire and return through Give, once per use.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/CanvasDrawing.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderImageHook.h"
#include "engine/render/Renderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineManager.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/SortingLayer.h"

namespace engine {
namespace {

// A backend target with the exact settings it was created with, so the pool can match it to a
// later request. A handle of -1 stands for no target.
struct PooledTarget {
    int handle;
    RenderTextureDescriptor descriptor;
    FilterMode filter;
};

// The match is exact, with no larger target standing in for a smaller one: passes work on the full
// target, so a 960x540 one cannot serve a 480x270 request.
bool Same(const PooledTarget& t, const RenderTextureDescriptor& d, FilterMode filter) {
    return t.descriptor.width == d.width && t.descriptor.height == d.height &&
           t.descriptor.depthBufferBits == d.depthBufferBits && t.descriptor.colorFormat == d.colorFormat &&
           t.filter == filter;
}

// Targets outlive frames: the pool of free ones, temporaries by name, and global values.
struct State {
    // The backend that the handles below belong to. A handle means nothing to another backend, so
    // Render and Execute empty the state when this differs from theirs.
    RenderBackend* backend = nullptr;
    // Targets nobody is using now. One taken from here still holds its last user's image.
    std::vector<PooledTarget> free;
    // Keyed by the property id of the name. An entry stays in use, across buffers and frames,
    // until its name is released or asked for with other settings.
    std::unordered_map<int, PooledTarget> temporaries;
    MaterialPropertyBlock globalValues;
    // Property id to handle, without ownership: whoever gives a target back to the pool has to
    // take its entry out of here, or shaders would read a target that now serves something else.
    std::unordered_map<int, int> globalTargets;
};

// Built on first use. Resetting assigns a new value into the same object, so references to the
// state itself stay good, but nothing taken from its containers does.
State& TheState() {
    static State state;
    return state;
}

// Takes the first matching free target out of the pool and creates one only when there is none.
// The contents are undefined, so the caller must clear the target or cover all of it before
// reading.
PooledTarget Acquire(RenderBackend& backend, const RenderTextureDescriptor& d, FilterMode filter) {
    auto& free = TheState().free;
    for (auto it = free.begin(); it != free.end(); ++it) {
        if (Same(*it, d, filter)) {
            PooledTarget t = *it;
            free.erase(it);
            return t;
        }
    }
    return {backend.CreateTarget(d, filter), d, filter};
}

// Keeps the target for reuse rather than destroying it. Giving the same one twice would let two
// later Acquire calls share a handle and overwrite each other.
void Give(const PooledTarget& t) { TheState().free.push_back(t); }

// One oversized triangle covers the whole -1..1 square without a diagonal seam. Its uv runs to 2
// at the far corners, so the visible part gets 0..1: x = 1 lies halfway from -1 to 3, where u is
// 1.
std::shared_ptr<const Mesh> FullScreenTriangle() {
    static const auto mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "full screen";
        m->vertices = {{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}};
        m->uv = {{0, 0}, {2, 0}, {0, 2}};
        m->triangles = {0, 1, 2};
        return m;
    }();
    return mesh;
}

// One shared material per shader name, kept for the life of the program. Values set on it stay
// until they are set again, so users must set what they depend on. The unique_ptr keeps returned
// references valid when the map grows.
Material& BuiltinMaterial(const char* shader) {
    static std::unordered_map<std::string, std::unique_ptr<Material>> materials;
    auto& slot = materials[shader];
    if (!slot) slot = std::make_unique<Material>(shader);
    return *slot;
}

// Everything one camera's frame needs to run command buffers.
class CameraFrame {
public:
    // Holds references, so the backend and the globals must outlive the frame. The globals are the
    // same object the camera's own draws use, which is how values set by a command buffer reach
    // those draws.
    CameraFrame(RenderBackend& backend, ShaderGlobals& globals, int cameraTarget, RenderTextureDescriptor descriptor)
        : backend_(backend), globals_(globals), cameraTarget_(cameraTarget), descriptor_(descriptor) {}

    // Turns an identifier into a backend handle, or -1 when there is none: an unknown temporary, a
    // texture that is no render texture, or no target at all. Callers must test for the negative
    // value before using it.
    int Resolve(const RenderTargetIdentifier& id) {
        switch (id.kind) {
            case RenderTargetIdentifier::Kind::CameraTarget: return cameraTarget_;
            case RenderTargetIdentifier::Kind::Temporary: {
                auto& temps = TheState().temporaries;
                auto it = temps.find(id.nameId);
                if (it != temps.end()) return it->second.handle;
                Log::ErrorF("Render target \"{0}\" was never asked for", Shader::IDToName(id.nameId));
                return -1;
            }
            case RenderTargetIdentifier::Kind::Texture:
                if (auto* rt = dynamic_cast<const RenderTexture*>(id.texture)) return backend_.TargetFor(*rt);
                return -1;
            case RenderTargetIdentifier::Kind::None: break;
        }
        return -1;
    }

    // Ends with exactly one kind of source: a backend handle, or a plain texture with the handle
    // left at -1. A temporary wins over a global of the same name, and a global target wins over a
    // global texture value.
    void Blit(const RenderTargetIdentifier& from, const RenderTargetIdentifier& to, const Material* material,
              int pass) {
        const int destination = Resolve(to);
        const Texture* texture = nullptr;
        int source = -1;
        if (from.kind == RenderTargetIdentifier::Kind::Texture && !dynamic_cast<const RenderTexture*>(from.texture)) {
            texture = from.texture;
        } else if (from.kind == RenderTargetIdentifier::Kind::Temporary && !TheState().temporaries.count(from.nameId)) {
            // A name that is no temporary reads the global texture of that name: a target made global, or a
            // texture set as one.
            auto global = TheState().globalTargets.find(from.nameId);
            if (global != TheState().globalTargets.end()) {
                source = global->second;
            } else if (const ShaderValue* value = TheState().globalValues.Find(from.nameId);
                       value && std::holds_alternative<const Texture*>(*value)) {
                texture = std::get<const Texture*>(*value);
                // A render texture set as a global value has to be read through its backend
                // target, so the texture pointer is cleared to leave only the handle as the
                // source.
                if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
                    source = backend_.TargetFor(*rt);
                    texture = nullptr;
                }
            }
            if (source < 0 && !texture) {
                Log::ErrorF("Blit from \"{0}\": no temporary or global texture of that name",
                            Shader::IDToName(from.nameId));
                return;
            }
        } else {
            source = Resolve(from);
        }
        // An unresolved end skips the blit. A plain texture source passes although its handle is
        // -1.
        if (destination < 0 || (source < 0 && !texture)) return;
        Blit(source, texture, destination, material, pass);
    }

    // A negative pass with a material runs all its passes into the same destination. The inner
    // calls have p >= 0, so the recursion is one level deep. When source and destination are the
    // same target, each pass reads what the one before it left there.
    void Blit(int source, const Texture* texture, int destination, const Material* material, int pass) {
        if (pass < 0 && material && material->shader()) {
            // Every pass in order, each from the source.
            for (int p = 0; p < material->shader()->passCount(); ++p) Blit(source, texture, destination, material, p);
            return;
        }
        // Brings in globals changed since the last draw, including those set by earlier commands
        // of the same buffer.
        Sync();
        // The handles are compared only without a texture, as a texture source never conflicts
        // with the target. The copy takes the source's own size and format, and the detour counts
        // as two blits.
        if (source == destination && !texture) {
            // A pass cannot read the target it draws into: go through a copy.
            const PooledTarget copy = Acquire(backend_, DescriptorOf(source), FilterMode::Bilinear);
            backend_.Blit(source, nullptr, copy.handle, nullptr, 0, globals_);
            backend_.Blit(copy.handle, nullptr, destination, material, pass, globals_);
            Give(copy);
            Graphics::MutableStats().blits += 2;
        } else {
            backend_.Blit(source, texture, destination, material, pass, globals_);
            Graphics::MutableStats().blits += 1;
        }
        current_ = destination;
    }

    // Runs the commands in order, std::visit choosing the Run overload for each type, so a new
    // command type needs an overload to compile. Afterwards the camera's target is bound again,
    // whatever the buffer selected, because the draws that follow go straight to the backend and
    // expect it.
    void Execute(const CommandBuffer& buffer) {
        for (const auto& command : buffer.commands()) {
            std::visit([this](const auto& c) { Run(c); }, command);
        }
        backend_.SetTarget(cameraTarget_);
        current_ = cameraTarget_;
    }

    int cameraTarget() const { return cameraTarget_; }
    const RenderTextureDescriptor& descriptor() const { return descriptor_; }

private:
    // Finds a temporary's settings by its handle; any other handle is taken to be the camera's own
    // target.
    RenderTextureDescriptor DescriptorOf(int handle) const {
        for (const auto& [id, t] : TheState().temporaries) {
            if (t.handle == handle) return t.descriptor;
        }
        return descriptor_;
    }

    // Replaces both maps instead of merging them. An entry written only to the ShaderGlobals is
    // lost at the next call, so one that must last has to go into the State too.
    void Sync() {
        globals_.values = TheState().globalValues;
        globals_.targets = TheState().globalTargets;
    }

    // A size of zero or less means the camera's size, and the Default format means the camera's
    // format: a 0x0 Default request on a 1920x1080 ARGBHalf camera gives a 1920x1080 ARGBHalf
    // target.
    void Run(const CommandBuffer::GetTemporaryCmd& c) {
        RenderTextureDescriptor d = c.descriptor;
        if (d.width <= 0) d.width = descriptor_.width;
        if (d.height <= 0) d.height = descriptor_.height;
        if (d.colorFormat == RenderTextureFormat::Default) d.colorFormat = descriptor_.colorFormat;
        auto& temps = TheState().temporaries;
        auto it = temps.find(c.nameId);
        if (it != temps.end()) {
            // Asking again with the same settings keeps the target and its contents. With
            // different ones the old target returns to the pool and the name gets another.
            if (Same(it->second, d, c.filter)) return;
            Give(it->second);
            temps.erase(it);
        }
        temps.emplace(c.nameId, Acquire(backend_, d, c.filter));
        // A temporary is also readable by shaders under its name.
        TheState().globalTargets[c.nameId] = temps.at(c.nameId).handle;
    }
    // Releasing a name that is not held does nothing. The entry is given back before it is erased,
    // since the iterator still refers to it.
    void Run(const CommandBuffer::ReleaseTemporaryCmd& c) {
        auto& temps = TheState().temporaries;
        auto it = temps.find(c.nameId);
        if (it == temps.end()) return;
        Give(it->second);
        TheState().globalTargets.erase(c.nameId);
        temps.erase(it);
    }
    void Run(const CommandBuffer::SetGlobalCmd& c) { TheState().globalValues.Set(c.nameId, c.value); }
    // Render targets are stored as handles. A plain texture resolves to -1 and is stored as a
    // value instead, which the fallback in Blit can also find.
    void Run(const CommandBuffer::SetGlobalTargetCmd& c) {
        const int handle = Resolve(c.target);
        if (handle >= 0) {
            TheState().globalTargets[c.nameId] = handle;
        } else if (c.target.kind == RenderTargetIdentifier::Kind::Texture) {
            TheState().globalValues.Set(c.nameId, c.target.texture);
        }
    }
    void Run(const CommandBuffer::BlitCmd& c) { Blit(c.source, c.destination, c.material, c.pass); }
    // An unresolved target leaves the previous one bound, so the commands after it keep drawing
    // there.
    void Run(const CommandBuffer::SetTargetCmd& c) {
        const int handle = Resolve(c.target);
        if (handle < 0) return;
        backend_.SetTarget(handle);
        current_ = handle;
    }
    void Run(const CommandBuffer::ClearCmd& c) { backend_.Clear(c.depth, c.color, c.background); }
    // Draws into whichever target the buffer selected last. The mesh is streamed because the call
    // carries no version: from a cache, a mesh changed between draws could show its old shape.
    void Run(const CommandBuffer::DrawMeshCmd& c) {
        if (!c.mesh || !c.material) return;
        Sync();
        DrawCall call;
        call.mesh = c.mesh;
        call.dynamicMesh = true;
        call.model = c.matrix;
        call.material = c.material;
        call.pass = c.pass;
        backend_.Draw(call, globals_);
        ++Graphics::MutableStats().drawCalls;
    }

    RenderBackend& backend_;
    ShaderGlobals& globals_;
    int cameraTarget_;
    RenderTextureDescriptor descriptor_;
    int current_ = -1;
};

// The sky's gradient: the sky-box material's colours where it has them, else the settings'.
void SetSky(const RenderSettings& env, ShaderGlobals& g) {
    const Material* sky = env.skybox.get();
    g.skyTop = sky ? sky->GetColor("_TopColor", env.skyTopColor) : env.skyTopColor;
    g.skyHorizon = sky ? sky->GetColor("_HorizonColor", env.skyHorizonColor) : env.skyHorizonColor;
    g.skyBottom = sky ? sky->GetColor("_BottomColor", env.skyBottomColor) : env.skyBottomColor;
}

// Fills the parts of the globals that do not depend on a camera, so one call serves all cameras of
// a frame.
void SetEnvironment(ShaderGlobals& g) {
    const RenderSettings& env = RenderSettings::current();
    // Must come before the ambient colours, since the Skybox mode takes them from the sky colours
    // set here.
    SetSky(env, g);
    // Without an active main light the colour is black, so the direction left in the globals adds
    // no light.
    if (Light* light = Light::main(); light && light->isActiveAndEnabled()) {
        g.lightDirection = light->transform()->forward();
        const float i = light->intensity;
        g.lightColor = {light->color.r * i, light->color.g * i, light->color.b * i, 1};
    } else {
        g.lightColor = Color::black();
    }
    const float k = env.ambientIntensity;
    auto scaled = [k](Color c) { return Color{c.r * k, c.g * k, c.b * k, 1}; };
    switch (env.ambientMode) {
        case AmbientMode::Flat:
            g.ambientSky = g.ambientEquator = g.ambientGround = scaled(env.ambientLight);
            break;
        case AmbientMode::Trilight:
            g.ambientSky = scaled(env.ambientSkyColor);
            g.ambientEquator = scaled(env.ambientEquatorColor);
            g.ambientGround = scaled(env.ambientGroundColor);
            break;
        case AmbientMode::Skybox:
            g.ambientSky = scaled(g.skyTop);
            g.ambientEquator = scaled(g.skyHorizon);
            g.ambientGround = scaled(g.skyBottom);
            break;
    }
    g.fog = env.fog;
    g.fogColor = env.fogColor;
    g.fogStart = env.fogStartDistance;
    // Keeps the fog range from being empty or reversed: a start of 10 with an end of 5 gives an
    // end of 10.001.
    g.fogEnd = std::max(env.fogEndDistance, env.fogStartDistance + 0.001f);
    g.fogMode = static_cast<int>(env.fogMode);
    g.fogDensity = std::max(env.fogDensity, 0.0f);
}

// One material of one renderer, with the mesh the renderer gave for this camera (shared by its materials).
struct Item {
    // The pointers are borrowed: the mesh lives in a container local to RenderCamera, so an item
    // must not outlast that call. The distance is used only to order transparents.
    const Renderer* renderer;
    const RenderMesh* mesh;
    const Material* material;
    int subMesh;
    float distance;
};

// Fills in just the geometry and the given material. Stencil, overrides and lightmap keep their
// defaults, which lets the depth maps draw the same items with the caster material and none of the
// renderer's own settings.
DrawCall CallOf(const Item& item, const Material* material) {
    DrawCall call;
    call.mesh = item.mesh->mesh;
    call.meshVersion = item.mesh->version;
    call.dynamicMesh = item.mesh->dynamic;
    call.model = item.mesh->model;
    call.subMesh = item.subMesh;
    call.material = material;
    return call;
}

// Adds what belongs to the renderer. The property block is passed by pointer, and as null when
// empty.
void DrawRenderer(RenderBackend& backend, const ShaderGlobals& globals, const Item& item) {
    DrawCall call = CallOf(item, item.material);
    call.stencil = item.renderer->stencilUse();
    call.overrides = item.renderer->propertyBlock().isEmpty() ? nullptr : &item.renderer->propertyBlock();
    call.receiveShadows = item.renderer->receiveShadows;
    const std::vector<LightmapData>& lightmaps = LightmapSettings::lightmaps();
    const int lightmap = item.renderer->lightmapIndex;
    // An index outside the lightmap list, negative ones included, means no baked lighting, so the
    // call keeps its null lightmap.
    if (lightmap >= 0 && lightmap < static_cast<int>(lightmaps.size())) {
        call.lightmap = lightmaps[static_cast<std::size_t>(lightmap)].lightmapColor;
        call.lightmapScaleOffset = item.renderer->lightmapScaleOffset;
    }
    backend.Draw(call, globals);
    ++Graphics::MutableStats().drawCalls;
}

void DrawRenderers(RenderBackend& backend, const ShaderGlobals& globals, const std::vector<Item>& items) {
    for (const Item& item : items) DrawRenderer(backend, globals, item);
}

// The transparent renderers and the camera's canvases in one order: sorting layer, then sorting order (the
// renderers sit on the default layer); at equal ones the renderers draw first.
void DrawTransparentsAndCanvases(RenderBackend& backend, const Camera& camera, const ShaderGlobals& globals,
                                 const std::vector<Item>& transparent, float pixelScaleX, float pixelScaleY) {
    // A merge of two lists, each of which must already be in ascending order. For a canvas on the
    // default layer with order 5, waiting renderers of order 0 and 5 draw first, and one of order
    // 6 is held back until a later canvas or the final loop. An item without a canvas uses the
    // default sort key.
    static const int defaultLayer = SortingLayer::GetLayerValueFromName("Default");
    std::size_t next = 0;
    for (const UIDrawItem& ui : CanvasDrawing::ItemsOf(&camera)) {
        const Canvas::SortKey key = ui.canvas ? ui.canvas->sortKey() : Canvas::SortKey{};
        while (next < transparent.size() &&
               std::pair(defaultLayer, transparent[next].renderer->sortingOrder) <= std::pair(key.layer, key.order)) {
            DrawRenderer(backend, globals, transparent[next++]);
        }
        CanvasDrawing::DrawItem(backend, ui, globals, pixelScaleX, pixelScaleY);
    }
    for (; next < transparent.size(); ++next) DrawRenderer(backend, globals, transparent[next]);
}

// The glow of the bright pixels, blurred over a chain of smaller targets, into the returned quarter-size
// target; its composite pass (3 of "Hidden/Bloom") adds it onto the image as "_BloomTex". The chain starts at
// a quarter of the image (the prefilter's four taps cover each 4x4 block) and goes down three levels: every
// pass of a software renderer costs, and the glow is soft anyway.
PooledTarget BloomChain(CameraFrame& frame, RenderBackend& backend, const BloomSettings& bloom) {
    Material& m = BuiltinMaterial("Hidden/Bloom");
    m.SetFloat("_Threshold", bloom.threshold);
    m.SetFloat("_Scatter", std::clamp(bloom.scatter, 0.0f, 1.0f));
    m.SetFloat("_Intensity", bloom.intensity);
    m.SetColor("_Tint", bloom.tint);
    const RenderTextureDescriptor& d = frame.descriptor();
    std::vector<PooledTarget> down;
    // A 1920x1080 image gives levels of 480x270, 240x135 and 120x67. A 16x16 one gives only 4x4,
    // because the next level would be 2x2. The first level is made whatever its size, so down[0]
    // exists.
    int w = std::max(d.width / 4, 1), h = std::max(d.height / 4, 1);
    for (int i = 0; i < 3 && (i == 0 || (w > 2 && h > 2)); ++i) {
        down.push_back(Acquire(backend, {w, h, 0, d.colorFormat}, FilterMode::Bilinear));
        // Pass 0 reads the camera's image for the first level; pass 1 shrinks the level before it
        // for the others.
        frame.Blit(i == 0 ? frame.cameraTarget() : down[i - 1].handle, nullptr, down[i].handle, &m, i == 0 ? 0 : 1);
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
    const int bloomTex = Shader::PropertyToID("_BloomTex");
    auto& targets = TheState().globalTargets;
    // Up the chain: each level adds the blurred smaller one onto itself.
    for (int i = static_cast<int>(down.size()) - 2; i >= 0; --i) {
        // Goes into the State's targets because the blit below replaces the frame's globals from
        // there.
        targets[bloomTex] = down[i + 1].handle;
        // The pass reads down[i], so it needs another target to write. The sum then takes that
        // level's place: with three levels, level 2 is added into level 1, and that result into
        // level 0.
        const PooledTarget sum = Acquire(backend, down[i].descriptor, FilterMode::Bilinear);
        frame.Blit(down[i].handle, nullptr, sum.handle, &m, 2);
        Give(down[i]);
        down[i] = sum;
    }
    // The name must go before the smaller levels return to the pool, or later draws would sample a
    // reused target.
    targets.erase(bloomTex);
    // Starts at 1, as level 0 is the result. The caller now owns it and must give it back.
    for (std::size_t i = 1; i < down.size(); ++i) Give(down[i]);
    return down[0];
}

// Adds the glow onto the camera's image in place (through a copy, as a pass cannot read what it draws into).
void CompositeBloom(CameraFrame& frame, const PooledTarget& glow) {
    // Takes over the glow and returns it to the pool once it has been added.
    const int bloomTex = Shader::PropertyToID("_BloomTex");
    auto& targets = TheState().globalTargets;
    targets[bloomTex] = glow.handle;
    frame.Blit(frame.cameraTarget(), nullptr, frame.cameraTarget(), &BuiltinMaterial("Hidden/Bloom"), 3);
    targets.erase(bloomTex);
    Give(glow);
}

// The depth (0 near .. 1 far, 1 where nothing is) of `items` seen through `view`, in a new float target that
// becomes the global texture `name`, in the kept globals too so draws after a custom pass still find it.
PooledTarget DrawDepthMap(RenderBackend& backend, int width, int height, const std::vector<Item>& items,
                          const ShaderGlobals& view, ShaderGlobals& globals, const char* name) {
    // Point filtering keeps depths from being averaged across an edge. The caller owns the map and
    // must bind its own target again, since the map is still bound on return.
    const PooledTarget map = Acquire(backend, {width, height, 24, RenderTextureFormat::RFloat}, FilterMode::Point);
    backend.SetTarget(map.handle);
    // White puts 1 in every pixel, the value for nothing there.
    backend.Clear(true, true, Color::white());
    const Material& caster = BuiltinMaterial("Hidden/ShadowCaster");
    for (const Item& item : items) {
        backend.Draw(CallOf(item, &caster), view);
        ++Graphics::MutableStats().drawCalls;
    }
    const int id = Shader::PropertyToID(name);
    globals.targets[id] = map.handle;
    TheState().globalTargets[id] = map.handle;
    return map;
}

// The main light's shadow map over the stretch ahead of the camera; sets the globals to sample it. A handle
// of -1 when nothing casts shadows this frame.
PooledTarget DrawShadows(RenderBackend& backend, const Camera& camera, const std::vector<Item>& casters,
                         ShaderGlobals& globals) {
    // The globals are shared by all cameras of the frame, so an earlier camera's shadows must not
    // carry over when this one returns early.
    globals.shadows = false;
    const RenderPipelineAsset& pipeline = GraphicsSettings::current();
    Light* light = Light::main();
    if (!pipeline.supportsCameraShadows || pipeline.shadowDistance <= 0.0f || casters.empty() || !light ||
        !light->isActiveAndEnabled() || light->shadows == LightShadows::None) {
        return {-1, {}, FilterMode::Point};
    }
    // With a shadow distance of 50 the radius is 25: the centre lies 25 ahead of the camera and
    // the map covers a 50x50 square around it. The eye stands 50 back against the light, and the
    // depth range of 0.1 to 100 reaches about 50 to either side of the centre.
    const float radius = pipeline.shadowDistance * 0.5f;
    const Vector3 center = camera.transform()->position() + camera.transform()->forward() * radius;
    const Vector3 direction = light->transform()->forward();
    // A light shining almost straight up or down is nearly parallel to the usual up vector, which
    // would leave the rotation around it undefined, so another axis is used.
    const Vector3 up = std::abs(direction.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Vector3 eye = center - direction * (radius * 2.0f);
    // A copy, so that the light's matrices do not replace the camera's in the globals used for the
    // visible draws.
    ShaderGlobals lightView = globals;
    // The rotation looks along +z while the view space looks along -z, hence the flip after the
    // inverse.
    lightView.view = Matrix4x4::Scale({1, 1, -1}) *
                     Matrix4x4::TRS(eye, Quaternion::LookRotation(direction, up), Vector3::one()).inverse();
    lightView.projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.1f, radius * 4.0f);

    const int size = std::clamp(pipeline.shadowResolution, 64, 4096);
    const PooledTarget map = DrawDepthMap(backend, size, size, casters, lightView, globals, "_ShadowMap");
    globals.shadows = true;
    globals.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    globals.shadowBias = light->shadowBias;
    // Must be the same matrices the map was drawn with, or the lookups would land beside the
    // casters.
    globals.worldToShadow = lightView.projection * lightView.view;
    return map;
}

// Keeps the order of the components, which is the order the hooks run in. RenderCamera also uses
// it to learn whether anything will still read the finished image.
std::vector<RenderImageHook*> ImageHooks(const Camera& camera) {
    std::vector<RenderImageHook*> hooks;
    for (Component* c : camera.gameObject()->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* hook = ComponentCast<RenderImageHook>(c)) hooks.push_back(hook);
    }
    return hooks;
}

// Each hook turns the camera's image into a temporary one, which then becomes the camera's image.
void RunImageHooks(CameraFrame& frame, const Camera& camera, const RenderTextureDescriptor& descriptor) {
    static const int result = Shader::PropertyToID("_FinalImage");
    for (RenderImageHook* hook : ImageHooks(camera)) {
        CommandBuffer* cmd = CommandBufferPool::Get("Final image");
        // The copy back below is recorded in the same buffer, so the next hook starts from this
        // one's result.
        cmd->GetTemporaryRT(result, {descriptor.width, descriptor.height, 0, descriptor.colorFormat});
        hook->OnRenderImage(*cmd, RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier(result));
        cmd->Blit(RenderTargetIdentifier(result), RenderTargetIdentifier::CameraTarget());
        cmd->ReleaseTemporaryRT(result);
        frame.Execute(*cmd);
        CommandBufferPool::Release(cmd);
    }
}

// With `glowLeft` set, a glow that nothing drawn after it would see is left to the final copy to add: it is
// returned there (-1 handle when there is none), saving two full-size passes.
void RenderCamera(RenderBackend& backend, Camera& camera, int target, const RenderTextureDescriptor& descriptor,
                  bool freshTarget, ShaderGlobals& globals, PooledTarget* glowLeft = nullptr) {
    // Screen pixels (the camera's) to target pixels.
    const float pixelScaleX = static_cast<float>(descriptor.width) / static_cast<float>(camera.pixelWidth());
    // Canvases are laid out in the camera's pixels, while the target may be smaller or larger:
    // 1080 camera pixels on a 540 pixel target give 0.5.
    const float pixelScaleY = static_cast<float>(descriptor.height) / static_cast<float>(camera.pixelHeight());
    auto* settings = camera.GetComponent<CameraRenderSettings>();
    const CameraClearFlags clear = settings ? settings->clearFlags : CameraClearFlags::Sky;
    backend.SetTarget(target);
    // The settings cannot be null here, since a camera without them gets Sky.
    if (clear == CameraClearFlags::SolidColor) {
        backend.Clear(true, true, settings->backgroundColor);
    } else if (clear != CameraClearFlags::Nothing) {
        // Depth always starts anew, but colour is cleared only on a fresh target, so a later
        // camera on the screen image keeps what earlier ones drew unless it paints over it.
        backend.Clear(true, freshTarget, Color::black());
    }

    globals.view = camera.worldToCameraMatrix();
    globals.projection = camera.projectionMatrix();
    globals.cameraPosition = camera.transform()->position();
    // Draws made before any command buffer runs need the kept globals too.
    globals.values = TheState().globalValues;
    globals.targets = TheState().globalTargets;

    std::vector<Item> opaque, transparent, casters, masks;
    bool masked = false;
    // Stable addresses: items point at their renderer's mesh.
    std::deque<RenderMesh> meshes;
    for (Renderer* r : Object::FindObjectsOfType<Renderer>()) {
        // The mask has one bit per layer: layer 5 is seen when the bit of value 32 is set.
        if (!r->enabled() || !(camera.cullingMask & (1 << r->gameObject()->layer))) continue;
        // The mesh is filled in place and removed again when there is nothing to draw. Adding and
        // removing at the end of a deque leaves the other elements where they are, so the pointers
        // in earlier items hold.
        RenderMesh& mesh = meshes.emplace_back();
        if (!r->BuildMesh(camera, mesh) || !mesh.mesh) {
            meshes.pop_back();
            continue;
        }
        const float distance = (r->transform()->position() - globals.cameraPosition).magnitude();
        const int subMeshes = mesh.mesh->subMeshCount();
        const auto& materials = r->sharedMaterials();
        for (std::size_t i = 0; i < materials.size(); ++i) {
            const auto& m = materials[i];
            if (!m || !m->shader()) continue;
            // Surplus materials draw the last sub-mesh again: two sub-meshes with three materials
            // give 0, 1, 1. A mesh with a single sub-mesh is drawn whole by each material.
            const int subMesh = subMeshes > 1 ? std::min(static_cast<int>(i), subMeshes - 1) : -1;
            const Item item{r, &mesh, m.get(), subMesh, distance};
            const StencilUse stencil = r->stencilUse();
            // Masks only mark the stencil; they neither cast shadows nor join the visible lists.
            if (stencil == StencilUse::MarkMask) {
                masks.push_back(item);
                continue;
            }
            masked = masked || stencil != StencilUse::None;
            const bool opaqueQueue = m->effectiveRenderQueue() < 2500;
            if (opaqueQueue && r->shadowCastingMode != ShadowCastingMode::Off) casters.push_back(item);
            // Comes after the caster list so that such a renderer still throws its shadow while
            // staying out of the visible ones.
            if (r->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
            (opaqueQueue ? opaque : transparent).push_back(item);
        }
    }
    const PooledTarget shadowMap = DrawShadows(backend, camera, casters, globals);
    // Drawing the shadow map may have left that map bound.
    backend.SetTarget(target);
    if (clear == CameraClearFlags::Sky) {
        DrawCall sky;
        sky.mesh = FullScreenTriangle();
        const Material* skybox = RenderSettings::current().skybox.get();
        sky.material = skybox && skybox->shader() ? skybox : &BuiltinMaterial("Sky");
        backend.Draw(sky, globals);
        ++Graphics::MutableStats().drawCalls;
    }

    // Stable, so items with equal queues keep the order they were gathered in.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        return a.material->effectiveRenderQueue() < b.material->effectiveRenderQueue();
    });
    // Blending needs what lies behind to be drawn already, so at equal sorting order and queue the
    // farther item goes first.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.material->effectiveRenderQueue() != b.material->effectiveRenderQueue())
            return a.material->effectiveRenderQueue() < b.material->effectiveRenderQueue();
        return a.distance > b.distance;
    });

    const bool post = settings && settings->renderPostProcessing;
    RenderingData data;
    data.cameraData = {&camera, descriptor, post, descriptor.colorFormat == RenderTextureFormat::ARGBHalf};
    ScriptableRenderer renderer;
    for (ScriptableRendererFeature* feature : ScriptableRenderer::features()) {
        if (feature->isActive) feature->AddRenderPasses(renderer, data);
    }
    std::vector<ScriptableRenderPass*> passes = renderer.queue();
    std::stable_sort(passes.begin(), passes.end(), [](auto* a, auto* b) {
        return static_cast<int>(a->renderPassEvent) < static_cast<int>(b->renderPassEvent);
    });

    CameraFrame frame(backend, globals, target, descriptor);
    ScriptableRenderContext context([&frame](const CommandBuffer& b) { frame.Execute(b); });
    // All passes are configured before any executes, so temporaries asked for here are ready for
    // the whole frame, whichever pass uses them.
    for (ScriptableRenderPass* pass : passes) {
        CommandBuffer* cmd = CommandBufferPool::Get("Configure");
        pass->Configure(*cmd, descriptor);
        frame.Execute(*cmd);
        CommandBufferPool::Release(cmd);
    }
    std::size_t next = 0;
    // Runs the waiting passes whose event lies below the limit, then binds the camera's target
    // again. The position only moves forward, so each pass executes once. With a limit of 300 a
    // pass at 250 runs before the opaques, while one at 300 waits for the next call and runs after
    // them.
    auto runUntil = [&](int eventLimit) {
        while (next < passes.size() && static_cast<int>(passes[next]->renderPassEvent) < eventLimit) {
            passes[next++]->Execute(context, data);
        }
        backend.SetTarget(target);
    };

    runUntil(static_cast<int>(RenderPassEvent::AfterRenderingOpaques));
    // The masks this camera sees mark the stencil before anything they mask draws.
    if (masked || !masks.empty()) {
        // Cleared even when only masked items were found: marks left by an earlier camera would
        // otherwise still show or hide them.
        backend.ClearStencil();
        DrawRenderers(backend, globals, masks);
    }
    DrawRenderers(backend, globals, opaque);
    const PooledTarget depth =
        settings && settings->depthTexture
            ? DrawDepthMap(backend, descriptor.width, descriptor.height, opaque, globals, globals, "_CameraDepthTexture")
            : PooledTarget{-1, {}, FilterMode::Point};
    // The depth map left its own target bound. It is drawn before the next passes so that those
    // from AfterRenderingOpaques on can sample it.
    backend.SetTarget(target);
    runUntil(static_cast<int>(RenderPassEvent::AfterRenderingTransparents));
    DrawTransparentsAndCanvases(backend, camera, globals, transparent, pixelScaleX, pixelScaleY);
    runUntil(static_cast<int>(RenderPassEvent::AfterRenderingPostProcessing));
    if (post) {
        const BloomSettings bloom = PostProcessVolume::BlendedBloom();
        if (bloom.active) {
            const PooledTarget glow = BloomChain(frame, backend, bloom);
            // The delayed glow is added at the very end, so a remaining pass, an end-of-camera
            // callback or an image hook would see the image without it; in those cases it is
            // composited now.
            const bool drawnAfter =
                next < passes.size() || RenderPipelineManager::HasEndCameraRendering() || !ImageHooks(camera).empty();
            if (glowLeft && !drawnAfter) {
                *glowLeft = glow;
            } else {
                CompositeBloom(frame, glow);
            }
        }
    }
    // A limit above the listed events, to run the passes still waiting.
    runUntil(1 << 30);
    RunImageHooks(frame, camera, descriptor);
    // Cleanup waits until the image hooks are done, so temporaries the passes release here can
    // still be read by those hooks.
    for (ScriptableRenderPass* pass : passes) {
        CommandBuffer* cmd = CommandBufferPool::Get("Cleanup");
        pass->FrameCleanup(*cmd);
        frame.Execute(*cmd);
        CommandBufferPool::Release(cmd);
    }
    RenderPipelineManager::EndCameraRendering(context, camera);
    // Done last, as the callbacks above can still sample the maps. The names are removed along
    // with them so the next camera does not pick up a pooled target.
    for (const auto& [used, name] : {std::pair{shadowMap, "_ShadowMap"}, std::pair{depth, "_CameraDepthTexture"}}) {
        if (used.handle < 0) continue;
        Give(used);
        TheState().globalTargets.erase(Shader::PropertyToID(name));
    }
    globals.shadows = false;
    ++Graphics::MutableStats().cameras;
}

}  // namespace

void RenderPipeline::Render(RenderBackend& backend, int surfaceWidth, int surfaceHeight, int resolutionWidth,
                            int resolutionHeight) {
    State& state = TheState();
    // Runs before any target is acquired, so no handle of another backend is used.
    if (state.backend != &backend) {
        state = State();
        state.backend = &backend;
    }
    backend.BeginFrame(surfaceWidth, surfaceHeight);
    // Game time for shaders that animate on their own: (t / 20, t, 2t, 3t) seconds.
    static const int timeId = Shader::PropertyToID("_Time");
    const float t = static_cast<float>(Time::timeAsDouble());
    state.globalValues.SetVector(timeId, {t / 20, t, 2 * t, 3 * t});
    ShaderGlobals globals;
    SetEnvironment(globals);

    const RenderPipelineAsset& pipeline = GraphicsSettings::current();
    // The cameras draw at the requested resolution times this scale and the scalable buffer
    // factor: 1920 at 0.5 with a factor of 1 gives 960. Each side is at least one pixel.
    const float scale = std::clamp(pipeline.renderScale, 0.1f, 2.0f);
    RenderTextureDescriptor screen;
    screen.width = std::max(1, static_cast<int>(resolutionWidth * scale * ScalableBufferManager::widthScaleFactor()));
    screen.height =
        std::max(1, static_cast<int>(resolutionHeight * scale * ScalableBufferManager::heightScaleFactor()));
    Graphics::MutableStats().screenWidth = screen.width;
    Graphics::MutableStats().screenHeight = screen.height;
    screen.depthBufferBits = 24;
    screen.colorFormat = pipeline.supportsHDR ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::ARGB32;

    std::vector<Camera*> cameras = Camera::allCameras();
    // Lower depths draw first and so end up underneath; equal ones keep their order in the list.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    auto onScreen = [](const Camera* camera) {
        const auto* settings = camera->GetComponent<CameraRenderSettings>();
        return !settings || !settings->targetTexture;
    };
    // Only the last camera on the screen image may leave its glow for the final copy, since a
    // later one would draw over an image still lacking it.
    const auto lastOnScreen = std::find_if(cameras.rbegin(), cameras.rend(), onScreen);
    bool screenUsed = false;
    PooledTarget screenTarget{-1, screen, FilterMode::Bilinear};
    PooledTarget glow{-1, {}, FilterMode::Bilinear};
    for (Camera* camera : cameras) {
        auto* settings = camera->GetComponent<CameraRenderSettings>();
        if (settings && settings->targetTexture) {
            RenderTexture& rt = *settings->targetTexture.get();
            camera->SetPixelSize(rt.width(), rt.height());
            RenderTextureDescriptor d = rt.descriptor();
            // The pool and the passes need a concrete format, so Default is settled before the
            // camera starts.
            if (d.colorFormat == RenderTextureFormat::Default) d.colorFormat = RenderTextureFormat::ARGB32;
            RenderCamera(backend, *camera, backend.TargetFor(rt), d, true, globals);
            continue;
        }
        // On-screen cameras measure in surface pixels even when the image has another size;
        // RenderCamera converts between the two.
        camera->SetPixelSize(surfaceWidth, surfaceHeight);
        const bool fresh = !screenUsed;
        // The image is acquired for the first on-screen camera and shared by the rest, so a frame
        // with only render-texture cameras needs none.
        if (fresh) screenTarget = Acquire(backend, screen, FilterMode::Bilinear);
        screenUsed = true;
        RenderCamera(backend, *camera, screenTarget.handle, screen, fresh, globals,
                     camera == *lastOnScreen ? &glow : nullptr);
    }

    // The surface is cleared first, so it is black when no camera draws to the screen.
    backend.SetTarget(0);
    backend.Clear(true, true, Color::black());
    if (screenUsed) {
        // The screen image scaled to the surface, with the last camera's glow added on the way.
        if (glow.handle >= 0) {
            // Written straight into the globals because this blit calls the backend directly and
            // nothing is copied from the State on the way.
            globals.targets[Shader::PropertyToID("_BloomTex")] = glow.handle;
            backend.Blit(screenTarget.handle, nullptr, 0, &BuiltinMaterial("Hidden/Bloom"), 3, globals);
            Give(glow);
        } else {
            backend.Blit(screenTarget.handle, nullptr, 0, nullptr, 0, globals);
        }
        ++Graphics::MutableStats().blits;
        Give(screenTarget);
    }
    // Overlays are drawn after the scaling, at the surface's own size, so the render scale does
    // not blur them.
    CanvasDrawing::DrawOverlays(backend, surfaceWidth, surfaceHeight);
    backend.EndFrame();
}

// Runs a buffer outside any camera: the camera target means the surface, and sizes left open take
// the surface's. View and projection stay identity. Temporaries and globals the buffer sets remain
// in the State for later buffers and frames.
void RenderPipeline::Execute(RenderBackend& backend, const CommandBuffer& buffer, int surfaceWidth,
                             int surfaceHeight) {
    State& state = TheState();
    if (state.backend != &backend) {
        state = State();
        state.backend = &backend;
    }
    ShaderGlobals globals;
    SetEnvironment(globals);
    RenderTextureDescriptor surface;
    surface.width = surfaceWidth;
    surface.height = surfaceHeight;
    surface.colorFormat = RenderTextureFormat::ARGB32;
    CameraFrame frame(backend, globals, 0, surface);
    frame.Execute(buffer);
}

// Destroys the pooled and the named targets and forgets the rest of the state; it does nothing
// when the state belongs to another backend. A target acquired during a frame is in neither list,
// so call this between frames.
void RenderPipeline::Release(RenderBackend& backend) {
    State& state = TheState();
    if (state.backend != &backend) return;
    for (const PooledTarget& t : state.free) backend.DestroyTarget(t.handle);
    for (const auto& [id, t] : state.temporaries) backend.DestroyTarget(t.handle);
    state = State();
}

}  // namespace engine
