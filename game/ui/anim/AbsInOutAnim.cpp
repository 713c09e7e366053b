/*
 * Shared part of the in and out motions: DoAnim picks between the animated and the instant
 * variants that subclasses supply, and SizeTween serves motions that resize the rect.
 */
#include "game/ui/anim/AbsInOutAnim.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/layout/RectTransform.h"

void AbsInOutAnim::Awake() { selfRectTransform = dynamic_cast<engine::RectTransform*>(transform()); }

void AbsInOutAnim::KillAnim() {
    tweenIn.Kill();
    tweenOut.Kill();
    tweenColor.Kill();
}

void AbsInOutAnim::DoAnim(bool isGetIn, bool isImmediately, std::function<void()> onComplete) {
    // Gives up only when the rect is missing and the object is inactive; the callback still runs,
    // so a caller waiting on it can go on.
    if (!selfRectTransform && !gameObject()->activeInHierarchy()) {
        if (onComplete) onComplete();
        return;
    }
    if (!isImmediately) {
        if (isGetIn) {
            DoGetIn(std::move(onComplete));
        } else {
            DoGetOut(std::move(onComplete));
        }
        return;
    }
    if (isGetIn) {
        DoGetInImmediately();
    } else {
        DoGetOutImmediately();
    }
    // The instant variants take no callback, so it is run here.
    if (onComplete) onComplete();
}

// Needs selfRectTransform, so Awake must have found a RectTransform first.
engine::TweenHandle AbsInOutAnim::SizeTween(engine::Vector2 from, engine::Vector2 to, std::function<void()> onComplete) {
    selfRectTransform->SetSizeDelta(from);
    return engine::DOSizeDelta(*selfRectTransform, to, Time)
        .SetUpdate(isUnEffectByTimeScale)
        .OnComplete([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
}
