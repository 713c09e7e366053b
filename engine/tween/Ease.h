#pragma once

namespace engine {

// Easing curves of tweens: the families the game uses, each in, out and in-out. Tweeners without an ease of
// their own use OutQuad; sequences use Linear, so the times written for their steps are the times they play.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

struct EaseFunction {
    // How far the back eases swing past their ends.
    static constexpr float DefaultOvershoot = 1.70158f;

    // Eased share of the way for t in 0..1: 0 at 0 and 1 at 1 for every ease; the back eases leave 0..1 between.
    static float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
};

}  // namespace engine
