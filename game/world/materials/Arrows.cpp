/*
 * Each frame reads the offset back from the material, steps it along the chosen axis and writes it
 * again, so the material itself carries the progress.
 */
#include "game/world/materials/Arrows.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

void Arrows::RandomColor() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    // Among the first five; a shorter list is drawn from as far as it goes.
    const int count = std::min(static_cast<int>(materials.size()), 5);
    if (!renderer || count == 0) return;
    renderer->SetMaterial(materials[static_cast<std::size_t>(engine::Random::Range(0, count))]);
}

void Arrows::Update() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    engine::Material* own = renderer ? renderer->material() : nullptr;
    if (!own) return;
    const engine::Vector2 current = own->GetTextureOffset("_MainTex");
    // A value past OffMax drops to OffMin without a step: with the defaults 2.01 becomes 1, while
    // exactly 2 still advances.
    auto advance = [this](float v) { return v > OffMax ? OffMin : v + engine::Time::deltaTime() * Speed; };
    // The axis not chosen is written as 0; with None neither line runs and the stored offset is
    // written as it stands.
    if (OffsetAxis == ArrowsAxis::X) offset = {advance(current.x), 0};
    if (OffsetAxis == ArrowsAxis::y) offset = {0, advance(current.y)};
    own->SetTextureOffset("_MainTex", offset);
}
