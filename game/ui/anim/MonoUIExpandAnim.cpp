/*
 * Runs the element's size between endSize and oriSize through the inherited SizeTween, keeping the
 * handle of each direction in tweenIn or tweenOut; the immediate calls write the final size
 * directly.
 */
#include "game/ui/anim/MonoUIExpandAnim.h"

#include "engine/ui/layout/RectTransform.h"

void MonoUIExpandAnim::DoGetIn(std::function<void()> onComplete) {
    tweenIn = SizeTween(endSize, oriSize, std::move(onComplete));
}

void MonoUIExpandAnim::DoGetOut(std::function<void()> onComplete) {
    tweenOut = SizeTween(oriSize, endSize, std::move(onComplete));
}

void MonoUIExpandAnim::DoGetInImmediately() { selfRectTransform->SetSizeDelta(oriSize); }

void MonoUIExpandAnim::DoGetOutImmediately() { selfRectTransform->SetSizeDelta(endSize); }
