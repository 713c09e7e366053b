/*
 * Starts one endless rotation tween when the component awakens; no per-frame code is needed.
 */
#include "game/frame/utilities/CarRotateCamTest.h"

#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace {
constexpr float DegreesPerSecond = 20.0f;
}  // namespace

void CarRotateCamTest::Awake() {
    // 360 / 20 gives 18 seconds a turn. Linear easing keeps the speed even, and restarting is
    // seamless because 360 and 0 degrees are the same pose.
    engine::DORotate(*transform(), {0, 0, 360}, 360.0f / DegreesPerSecond, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}
