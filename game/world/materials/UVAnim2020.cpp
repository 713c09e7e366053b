/*
 * Start loads both offsets from the renderer's material; Update moves these stored copies and
 * writes them back without reading the material's values again. Each method fetches the material
 * for itself and does nothing without one.
 */
#include "game/world/materials/UVAnim2020.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

void UVAnim2020::Start() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    engine::Material* own = renderer ? renderer->material() : nullptr;
    if (!own) return;
    _mainValue = own->GetTextureOffset("_BaseMap");
    _colorValue = own->GetVector("_DecalTileOffset");
}

void UVAnim2020::Update() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    engine::Material* own = renderer ? renderer->material() : nullptr;
    if (!own) return;
    const float dt = engine::Time::deltaTime();
    // Whole units are dropped and the sign is kept: 1.02 becomes 0.02.
    _mainValue.x = std::fmod(_mainValue.x + dt * MainSpeed.x, 1.0f);
    _mainValue.y = std::fmod(_mainValue.y + dt * MainSpeed.y, 1.0f);
    // Only z and w move; x and y go back as Start read them, since the vector is written as a
    // whole.
    _colorValue.z = std::fmod(_colorValue.z + dt * ColorSpeed.x, 1.0f);
    _colorValue.w = std::fmod(_colorValue.w + dt * ColorSpeed.y, 1.0f);
    own->SetTextureOffset("_BaseMap", _mainValue);
    own->SetVector("_DecalTileOffset", _colorValue);
}
