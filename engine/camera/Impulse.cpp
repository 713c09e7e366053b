/*
 * Keeps one shared list of impulses and sums their displacement at a point on request. Reading
 * also prunes: an impulse that has ended by the time asked for is gone for later queries, even
 * ones with an earlier time.
 */
#include "engine/camera/Impulse.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"

namespace engine::detail {
namespace {

const bool resetRegistered = [] {
    Runtime::OnReset([] { ImpulseManager::Clear(); });
    return true;
}();

float ShapeAt(ImpulseShape shape, float u) {
    switch (shape) {
        case ImpulseShape::Bump: return std::sin(Mathf::PI * u);
        case ImpulseShape::Explosion: {
            // Three full sine swings under a fade that ends at zero; at u = 0.5 the fade is 0.25.
            const float fade = (1.0f - u) * (1.0f - u);
            return fade * std::sin(6.0f * Mathf::PI * u);
        }
    }
    return 0.0f;
}

}  // namespace

std::vector<ImpulseManager::Impulse>& ImpulseManager::Active() {
    static std::vector<Impulse> impulses;
    return impulses;
}

void ImpulseManager::Add(const Impulse& impulse) { Active().push_back(impulse); }

Vector3 ImpulseManager::SignalAt(Vector3 position, float time) {
    std::erase_if(Active(), [time](const Impulse& i) { return time >= i.startTime + i.duration; });
    Vector3 signal;
    for (const Impulse& i : Active()) {
        if (time < i.startTime || i.duration <= 0.0f) continue;
        float strength = 1.0f;
        if (i.type == ImpulseType::Dissipating) {
            // The floor avoids a division by zero. With a range of 100, a listener 25 away gets
            // strength 0.75.
            const float range = Mathf::Max(i.dissipationDistance, 1e-3f);
            strength = Mathf::Clamp01(1.0f - Vector3::Distance(position, i.position) / range);
        }
        signal += i.velocity * (strength * ShapeAt(i.shape, (time - i.startTime) / i.duration));
    }
    return signal;
}

void ImpulseManager::Clear() { Active().clear(); }

}  // namespace engine::detail
