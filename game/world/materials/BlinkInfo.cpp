#include "game/world/materials/BlinkInfo.h"

#include "game/world/materials/EmissionStrength.h"

void BlinkInfo::Start() {
    color.resize(mrArray.size());
    for (std::size_t i = 0; i < mrArray.size(); ++i) {
        engine::MeshRenderer* renderer = mrArray[i].get();
        if (!renderer || !renderer->sharedMaterial()) continue;
        renderer->SetMaterial(renderer->sharedMaterial());
        color[i] = renderer->sharedMaterial()->GetColor("_EmissionColor");
    }
}

void BlinkInfo::Update(float dt) {
    StepPingPong(Value, isAdd, minMaxSlider, dt * speed);
    for (std::size_t i = 0; i < mrArray.size() && i < color.size(); ++i) {
        engine::MeshRenderer* renderer = mrArray[i].get();
        if (!renderer || !renderer->sharedMaterial()) continue;
        renderer->sharedMaterial()->SetColor("_EmissionColor", EmissionAtStrength(color[i], Value));
    }
}
