/*
 * Start records each renderer's emission, and Update scales those recorded colours by one common
 * strength instead of scaling what the material currently shows. Start has to run first, since
 * Update goes no further than the recorded list.
 */
#include "game/world/materials/BlinkInfo.h"

#include "game/world/materials/EmissionStrength.h"

void BlinkInfo::Start() {
    color.resize(mrArray.size());
    for (std::size_t i = 0; i < mrArray.size(); ++i) {
        engine::MeshRenderer* renderer = mrArray[i].get();
        if (!renderer || !renderer->sharedMaterial()) continue;
        renderer->SetMaterial(renderer->sharedMaterial());
        // Stored under the renderer's own index; a renderer skipped above keeps a default colour,
        // so the two lists stay in step.
        color[i] = renderer->sharedMaterial()->GetColor("_EmissionColor");
    }
}

void BlinkInfo::Update(float dt) {
    static const int emission = engine::Shader::PropertyToID("_EmissionColor");
    StepPingPong(Value, isAdd, minMaxSlider, dt * speed);
    // Worked out once, before the loop, as the strength is the same for the whole list: 1.4169
    // gives a scale of 2.
    const float scale = EmissionScale(Value);
    for (std::size_t i = 0; i < mrArray.size() && i < color.size(); ++i) {
        engine::MeshRenderer* renderer = mrArray[i].get();
        if (!renderer) continue;
        // The renderer's own list, not a copy of its pointer: this runs for every blinking light each frame.
        const auto& materials = renderer->sharedMaterials();
        if (materials.empty() || !materials.front()) continue;
        materials.front()->SetColor(emission, EmissionAtScale(color[i], scale));
    }
}
