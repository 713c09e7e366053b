#include "engine/render/ScriptableRenderer.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::vector<ScriptableRendererFeature*>& Features() {
    static std::vector<ScriptableRendererFeature*> features;
    return features;
}

const bool resetRegistered = [] {
    Runtime::OnReset([] { Features().clear(); });
    return true;
}();

}  // namespace

void ScriptableRenderer::EnqueuePass(ScriptableRenderPass* pass) {
    if (pass) queue_.push_back(pass);
}

void ScriptableRenderer::AddFeature(ScriptableRendererFeature* feature) {
    if (!feature || std::ranges::find(Features(), feature) != Features().end()) return;
    feature->Create();
    Features().push_back(feature);
}

void ScriptableRenderer::RemoveFeature(ScriptableRendererFeature* feature) { std::erase(Features(), feature); }

const std::vector<ScriptableRendererFeature*>& ScriptableRenderer::features() { return Features(); }

ScriptableRendererFeature::~ScriptableRendererFeature() { ScriptableRenderer::RemoveFeature(this); }

}  // namespace engine
