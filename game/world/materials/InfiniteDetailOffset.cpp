/*
 * Both offsets come from the total time, so their ratio holds: at speed 1 and multiplier 2, three
 * seconds give -3 and -6.
 */
#include "game/world/materials/InfiniteDetailOffset.h"

#include "engine/core/Time.h"

void InfiniteDetailOffset::Update() {
    if (!detailMaterial) return;
    const float s = -engine::Time::time() * speed;
    detailMaterial->SetTextureOffset("_DetailAlbedoMap", {0, s});
    detailMaterial->SetTextureOffset("_BaseMap", {0, multiplier * s});
}
