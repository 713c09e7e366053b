/*
 * Reads playing times from the shared core, giving 0 for an empty handle.
 */
#include "engine/tween/Tween.h"

namespace engine {

float TweenHandle::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    return includeLoops ? core_->Duration() : core_->LoopDuration();
}

float TweenHandle::Elapsed(bool includeLoops) const {
    if (!core_) return 0.0f;
    if (includeLoops) return core_->Elapsed();
    const float loop = core_->LoopDuration();
    const float elapsed = core_->Elapsed();
    // A complete tween counts all its loops as finished, so the subtraction below would give 0.
    if (core_->complete || loop <= 0.0f) return loop;
    return elapsed - loop * static_cast<float>(core_->CompletedLoops());
}

}  // namespace engine
