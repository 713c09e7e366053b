/*
 * The offset is worked out from the total game time, not added up, so no state is kept between
 * frames.
 */
#include "game/world/materials/AnimatedUVs.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

void AnimatedUVs::Update() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (engine::Material* own = renderer ? renderer->material() : nullptr)
        own->SetTextureOffset("_MainTex", {engine::Time::time() * scrollSpeed, 0});
}
