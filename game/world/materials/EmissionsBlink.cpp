/*
 * Hands one frame time to both lists; BlinkInfo checks its renderers itself, but MaterialBlinkInfo
 * uses its material unchecked, so null is filtered out here.
 */
#include "game/world/materials/EmissionsBlink.h"

#include "engine/core/Time.h"

void EmissionsBlink::Awake() {
    for (auto& info : list) info.Start();
    for (auto& info : materialList) {
        if (info.material) info.Start();
    }
}

void EmissionsBlink::Update() {
    const float dt = engine::Time::deltaTime();
    for (auto& info : list) info.Update(dt);
    for (auto& info : materialList) {
        if (info.material) info.Update(dt);
    }
}
