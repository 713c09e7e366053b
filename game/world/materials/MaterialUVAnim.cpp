/*
 * OnEnable takes the image's material and its present offset, and Update carries that offset on;
 * without an image nothing scrolls.
 */
#include "game/world/materials/MaterialUVAnim.h"

#include "engine/core/Time.h"
#include "engine/ui/graphics/Image.h"

void MaterialUVAnim::OnEnable() {
    auto* image = GetComponent<engine::Image>();
    material = image ? dynamic_cast<engine::Material*>(image->material.get()) : nullptr;
    offset = material ? material->GetTextureOffset("_BaseMap") : engine::Vector2();
}

void MaterialUVAnim::Update() {
    if (!material) return;
    const float dt = engine::Time::deltaTime();
    // On a repeating texture a whole unit makes no visible difference, so taking it off keeps the
    // numbers small: 1.02 becomes 0.02.
    auto back = [](float v) { return v < -1 ? v + 1 : (v > 1 ? v - 1 : v); };
    offset.x = back(offset.x - Speed_U * dt);
    offset.y = back(offset.y - Speed_V * dt);
    material->SetTextureOffset("_BaseMap", offset);
}
