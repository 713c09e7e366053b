#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// How an impulse's strength falls with distance from where it happened.
enum class ImpulseType {
    Uniform,      // the same everywhere
    Dissipating,  // weaker with distance, nothing beyond the dissipation distance
};

// How an impulse moves a listening camera over its duration.
enum class ImpulseShape {
    Bump,       // one push along the velocity and back
    Explosion,  // a hard kick, then a few shrinking swings
};

namespace detail {

// The impulses under way, on game time.
class ImpulseManager {
public:
    struct Impulse {
        float startTime;
        float duration;
        ImpulseType type;
        ImpulseShape shape;
        Vector3 position;
        Vector3 velocity;
        float dissipationDistance;
    };

    static void Add(const Impulse& impulse);
    // The summed displacement of every impulse at a place and time; finished impulses are dropped.
    static Vector3 SignalAt(Vector3 position, float time);
    static void Clear();

private:
    static std::vector<Impulse>& Active();
};

}  // namespace detail
}  // namespace engine
