/*
 * Puts the canvas group at the starting alpha and tweens it to the other end over Time, or jumps
 * straight to the end value. Without a canvas group each call does nothing; both tweens take their
 * time-scale setting from isUnEffectByTimeScale.
 */
#include "game/ui/anim/MonoUIAnimCanvasGroupFade.h"

#include "engine/ui/UITweens.h"
#include "engine/ui/graphics/CanvasGroup.h"

void MonoUIAnimCanvasGroupFade::DoGetIn(std::function<void()>) {
    if (!canvasGroup) return;
    canvasGroup->alpha = outAlpha;
    engine::DOFade(*canvasGroup, normalAlpha, Time).SetUpdate(isUnEffectByTimeScale);
}

void MonoUIAnimCanvasGroupFade::DoGetOut(std::function<void()>) {
    if (!canvasGroup) return;
    canvasGroup->alpha = normalAlpha;
    engine::DOFade(*canvasGroup, outAlpha, Time).SetUpdate(isUnEffectByTimeScale);
}

void MonoUIAnimCanvasGroupFade::DoGetInImmediately() {
    if (canvasGroup) canvasGroup->alpha = normalAlpha;
}

void MonoUIAnimCanvasGroupFade::DoGetOutImmediately() {
    if (canvasGroup) canvasGroup->alpha = outAlpha;
}
