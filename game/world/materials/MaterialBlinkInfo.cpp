/*
 * Scales the colour read at Start, not the current one; the caller must see that material is set
 * before either call.
 */
#include "game/world/materials/MaterialBlinkInfo.h"

#include "game/world/materials/EmissionStrength.h"

void MaterialBlinkInfo::Start() { color = material->GetColor("_EmissionColor"); }

void MaterialBlinkInfo::Update(float dt) {
    StepPingPong(Value, isAdd, minMaxSlider, dt * speed);
    material->SetColor("_EmissionColor", EmissionAtStrength(color, Value));
}
