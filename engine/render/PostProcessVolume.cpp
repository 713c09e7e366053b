/*
 * Blends the volumes' bloom in one pass, summing weighted intensities while tracking the
 * highest-priority contributor, whose other settings are then copied.
 */
#include "engine/render/PostProcessVolume.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

BloomSettings PostProcessVolume::BlendedBloom() {
    BloomSettings blended;
    blended.active = false;
    blended.intensity = 0.0f;
    const PostProcessVolume* lead = nullptr;
    for (const PostProcessVolume* v : Object::FindObjectsOfType<PostProcessVolume>()) {
        if (!v->enabled() || !v->profile || !v->profile->bloom.active) continue;
        const float w = std::clamp(v->weight, 0.0f, 1.0f);
        if (w <= 0.0f) continue;
        // The sum is not normalised: two volumes of intensity 1 at weights 1 and 0.5 give 1.5.
        blended.intensity += v->profile->bloom.intensity * w;
        // On equal priority the volume found first stays in the lead.
        if (!lead || v->priority > lead->priority) lead = v;
    }
    if (lead) {
        const float intensity = blended.intensity;
        blended = lead->profile->bloom;
        blended.intensity = intensity;
        blended.active = intensity > 0.0f;
    }
    return blended;
}

}  // namespace engine
