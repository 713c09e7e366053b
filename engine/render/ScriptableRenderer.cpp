#include "engine/render/ScriptableRenderer.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Never destroyed: features held by assets unregister from their destructors at exit, after function statics
// made later than the asset store would already be gone.
std::vector<ScriptableRendererFeature*>& Features() {
    static auto* features = new std::vector<ScriptableRendererFeature*>();
    return *features;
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
