/*
 * Runs two independent animations on one material: a gradient colour multiplied by a strength, and
 * a scrolling offset. Start loads moveUV, so it comes before UpdateOffset. No method checks the
 * material; the caller must.
 */
#include "game/world/materials/SingleColorAndOffsetInfo.h"

#include <algorithm>
#include <cmath>

#include "game/world/materials/EmissionStrength.h"

void SingleColorAndOffsetInfo::Start() {
    oriColor = material->GetColor("_EmissionColor");
    oriUV = moveUV = material->GetTextureOffset("_BaseMap");
}

void SingleColorAndOffsetInfo::UpdateEmission(float dt) {
    pos += dt * colorChangeSpeed * (emissionColorDirection ? 1.0f : -1.0f);
    if (pos < 0 || pos > 1) {
        // Put back on the end before turning, so 1.03 becomes 1 and the next step leads down from
        // there.
        pos = std::clamp(pos, 0.0f, 1.0f);
        emissionColorDirection = !emissionColorDirection;
    }
    const engine::Color color = gradient.Evaluate(pos);
    // With practically no range or no speed the strength keeps its present value, 1 by default.
    if (minMaxSlider.y - minMaxSlider.x > 0.0005f && intensitySpeed > 0.0005f) {
        intensity += intensitySpeed * dt * (intensityDirection ? 1.0f : -1.0f);
        if (intensity <= minMaxSlider.x || intensity >= minMaxSlider.y) intensityDirection = !intensityDirection;
        intensity = std::clamp(intensity, minMaxSlider.x, minMaxSlider.y);
    }
    material->SetColor("_EmissionColor", EmissionAtStrength(color, intensity));
}

void SingleColorAndOffsetInfo::UpdateOffset(float dt) {
    // fmod keeps the sign, so a negative speed wraps as well: -1.25 becomes -0.25.
    moveUV.x = std::fmod(moveUV.x + dt * offsetSpeed.x, 1.0f);
    moveUV.y = std::fmod(moveUV.y + dt * offsetSpeed.y, 1.0f);
    material->SetTextureOffset("_BaseMap", moveUV);
}
