/*
 * Scales the element between endSize and oriSize through one local helper that both directions
 * share. The helper sets the starting scale, so a repeated call begins from the full start value
 * and not from the current scale. The immediate calls write the final scale.
 */
#include "game/ui/anim/MonoUIScaleAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace {

// Its tweens are not kept: a kill of the animation leaves them running.
void Scale(MonoUIScaleAnim& anim, engine::Vector3 from, engine::Vector3 to, engine::Ease ease,
           std::function<void()> onComplete) {
    anim.transform()->SetLocalScale(from);
    engine::DOScale(*anim.transform(), to, anim.Time)
        .SetEase(ease)
        .SetUpdate(anim.isUnEffectByTimeScale)
        .OnComplete([onComplete = std::move(onComplete)] {
            // The callback may be empty, and calling an empty std::function would throw.
            if (onComplete) onComplete();
        });
}

}  // namespace

void MonoUIScaleAnim::DoGetIn(std::function<void()> onComplete) {
    Scale(*this, endSize, oriSize, engine::Ease::OutBack, std::move(onComplete));
}

void MonoUIScaleAnim::DoGetOut(std::function<void()> onComplete) {
    Scale(*this, oriSize, endSize, engine::Ease::InBack, std::move(onComplete));
}

void MonoUIScaleAnim::DoGetInImmediately() { transform()->SetLocalScale(oriSize); }

void MonoUIScaleAnim::DoGetOutImmediately() { transform()->SetLocalScale(endSize); }
