#pragma once

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/tween/Tween.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// A result screen's gold grant on its top label: the coin sound and the coins flying to the gold icon, then,
// 0.6 s later, the label counting from the balance before the grant to the balance after it.
struct GoldCountUp {
    // Seconds the count takes for a gain below 4, below 9, up to 16 and above.
    std::array<float, 4> seconds;

    float Seconds(int gain) const;
    // Copies of `coin` under `coinParent` fly to `target`; ends as the count begins, with the count's seconds.
    // The coins' tweens go into `tweens`, the count's into `counter` (the previous count killed); both belong to
    // the screen that awaits this.
    engine::Task<float> Play(engine::Image* coin, engine::Transform* coinParent, engine::Vector3 target,
                             std::vector<engine::TweenHandle>& tweens, engine::TweenHandle& counter,
                             engine::Ref<engine::Text> label, int before, int after) const;
};
