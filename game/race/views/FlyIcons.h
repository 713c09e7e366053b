#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

// Eight copies of a reward icon that scatter around it and fly along a curve to their counter: the result
// screens' coins and pass experience.
struct FlyIcons {
    engine::Image* source = nullptr;      // copied for each icon
    engine::Transform* parent = nullptr;  // the copies' parent
    engine::Vector3 target;               // where they land (world)
    engine::Vector3 bend;                 // the curve bends at the midpoint of this and `bendFromScatter`'s point
    bool bendFromScatter = false;         // true: midpoint of the scatter point and `bend`; false: of the spawn
    int scatter = 100;                    // offsets drawn from [-scatter, scatter - 1] along up and right
    bool fadeIn = false;                  // from clear to opaque in 0.2 s; else opaque white at once
    bool fadeOut = false;                 // fades out in 0.2 s on landing before it goes
    std::string name;                     // "{0}" takes the icon's index; empty keeps the copy's name

    // Every tween goes into `tweens` so the screen can kill them.
    void Launch(std::mt19937& random, std::vector<engine::TweenHandle>& tweens) const;
};
