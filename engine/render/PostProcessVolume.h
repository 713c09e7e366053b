#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

struct BloomSettings {
    bool active = true;
    float threshold = 0.9f;  // brightness above which pixels glow
    float intensity = 1.0f;
    float scatter = 0.7f;    // 0..1: how far the glow spreads
    Color tint = Color::white();
};

// The bloom a volume asks for; several volumes may share one.
struct VolumeProfile {
    BloomSettings bloom;
};

// A global post-processing volume: its profile counts in proportion to `weight` (0..1). Cameras with
// post-processing on blend every enabled volume each frame.
class PostProcessVolume : public Component {
public:
    float weight = 1.0f;
    float priority = 0.0f;
    std::shared_ptr<VolumeProfile> profile;

    // The blend of every enabled volume on an active object: intensity summed by weight, the other values
    // from the highest-priority volume with weight above 0. Inactive when nothing weighs in.
    static BloomSettings BlendedBloom();
};

}  // namespace engine
