/*
 * Swings root about its local z with a single endless yoyo tween, which plays each swing backwards
 * to return.
 */
#include "game/world/traps/MonoPendulumTrap.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

void MonoPendulumTrap::InitTween() {
    if (!root) return;
    engine::Vector3 euler = root->localEulerAngles();
    if (euler.z > 360) {
        euler.z = std::fmod(euler.z, 360.0f);
        root->SetLocalEulerAngles(euler);
    }
    // A start of 30 goes to -30. A start of 330, which is -30, goes to 390, the same angle as 30.
    const float target = euler.z <= 180 ? -euler.z : 720 - euler.z;
    tween = engine::DOLocalRotate(*root, {euler.x, euler.y, target}, time, engine::RotateMode::Fast)
                .SetEase(engine::Ease::InOutQuad)
                .SetDelay(firstDelay)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetLink(*gameObject());
}
