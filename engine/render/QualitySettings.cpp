/*
 * Holds the process-wide graphics settings in one static State: the named pipeline presets, the
 * tier, soft particles, two pipeline pointers and the buffer scales. Choosing a tier points the
 * quality pipeline at that tier's preset, and GraphicsSettings::current prefers the graphics
 * pipeline over it. Presets are handed out by address, so they are never erased, and a runtime
 * reset copies fresh values into them. Access takes no lock.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct State {
    // Map nodes stay put as others are added, which keeps preset addresses valid. std::less<> lets
    // find take a string_view without building a string.
    std::map<std::string, RenderPipelineAsset, std::less<>> presets;
    int level = 2;
    bool softParticles = true;
    // Neither pointer owns its asset: each aims into presets or at one a caller passed in, which
    // must live as long as it is set here.
    RenderPipelineAsset* qualityPipeline = nullptr;
    RenderPipelineAsset* graphicsPipeline = nullptr;
    float widthScale = 1.0f;
    float heightScale = 1.0f;
};

constexpr std::array<const char*, 4> kTierPipelines = {"DrawpathAsset_low", "DrawpathAsset_mid",
                                                       "DrawpathAsset_high", "DrawpathAsset_best"};

State MakeState() {
    State s;
    // Lower tiers trade shadows, HDR (and so bloom's range) and MSAA for frame time.
    s.presets["DrawpathAsset_low"] = {"DrawpathAsset_low", 1.0f, false, false, 1, 0.0f, 512};
    s.presets["DrawpathAsset_mid"] = {"DrawpathAsset_mid", 1.0f, false, false, 1, 0.0f, 512};
    s.presets["DrawpathAsset_high"] = {"DrawpathAsset_high", 1.0f, true, true, 1, 60.0f, 1024};
    s.presets["DrawpathAsset_best"] = {"DrawpathAsset_best", 1.0f, true, true, 4, 80.0f, 2048};
    s.presets["DrawpathAsset"] = {"DrawpathAsset", 1.0f, true, true, 1, 60.0f, 1024};
    // The pointer survives the return, since moving a map keeps its nodes.
    s.qualityPipeline = &s.presets[kTierPipelines[s.level]];
    return s;
}

State& TheState() {
    static State state = MakeState();
    return state;
}

// Initialising this constant registers the reset hook at static initialisation, with no explicit
// call.
const bool resetRegistered = [] {
    Runtime::OnReset([] {
        // Presets are reset in place: callers may hold their addresses.
        State& s = TheState();
        State fresh = MakeState();
        // Assigning to an existing key changes the value but keeps its node, so edits made through
        // Find are undone while the pointers still hold.
        for (auto& [name, preset] : fresh.presets) s.presets[name] = preset;
        s.level = fresh.level;
        s.softParticles = fresh.softParticles;
        // Looked up again in the lasting map, because fresh's own pointer aims into a map that
        // dies with this function.
        s.qualityPipeline = &s.presets[kTierPipelines[s.level]];
        s.graphicsPipeline = nullptr;
        s.widthScale = s.heightScale = 1.0f;
    });
    return true;
}();

}  // namespace

RenderPipelineAsset* RenderPipelineAsset::Find(std::string_view name) {
    auto& presets = TheState().presets;
    auto it = presets.find(name);
    if (it == presets.end()) {
        Log::ErrorF("Render pipeline \"{0}\" not found", std::string(name));
        return nullptr;
    }
    return &it->second;
}

int QualitySettings::GetQualityLevel() { return TheState().level; }

void QualitySettings::SetQualityLevel(int level) {
    State& s = TheState();
    s.level = std::clamp(level, 0, 3);
    // Replaces any earlier SetSoftParticles choice: tiers 2 and 3 turn it on, 0 and 1 off.
    s.softParticles = s.level >= 2;
    s.qualityPipeline = RenderPipelineAsset::Find(kTierPipelines[s.level]);
}

bool QualitySettings::softParticles() { return TheState().softParticles; }
void QualitySettings::SetSoftParticles(bool on) { TheState().softParticles = on; }
RenderPipelineAsset* QualitySettings::renderPipeline() { return TheState().qualityPipeline; }
void QualitySettings::SetRenderPipeline(RenderPipelineAsset* asset) { TheState().qualityPipeline = asset; }

RenderPipelineAsset* GraphicsSettings::renderPipelineAsset() { return TheState().graphicsPipeline; }
void GraphicsSettings::SetRenderPipelineAsset(RenderPipelineAsset* asset) { TheState().graphicsPipeline = asset; }

const RenderPipelineAsset& GraphicsSettings::current() {
    State& s = TheState();
    if (s.graphicsPipeline) return *s.graphicsPipeline;
    if (s.qualityPipeline) return *s.qualityPipeline;
    // Reached when both pointers are null, as after SetRenderPipeline(nullptr) with no graphics
    // pipeline set.
    return s.presets["DrawpathAsset"];
}

void ScalableBufferManager::ResizeBuffers(float widthScale, float heightScale) {
    // Each axis is clamped on its own: (0.05, 1.5) is stored as (0.1, 1).
    TheState().widthScale = std::clamp(widthScale, 0.1f, 1.0f);
    TheState().heightScale = std::clamp(heightScale, 0.1f, 1.0f);
}

float ScalableBufferManager::widthScaleFactor() { return TheState().widthScale; }
float ScalableBufferManager::heightScaleFactor() { return TheState().heightScale; }

}  // namespace engine
