/*
 * Drives a panel through three stations, reusing the base's veil and Slide with other end points.
 * Sliding in starts at InPos and stops at NormalPos; sliding out ends at OutPos and switches the
 * object off. SetPos places the panel without a tween, and DoAnim picks the direction.
 */
#include "game/ui/anim/MonoUIGetInAndOut2.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/layout/RectTransform.h"

void MonoUIGetInAndOut2::DoGetIn(std::function<void()> onComplete) {
    tweenIn.Kill();
    selfRectTransform->SetAnchoredPosition(InPos);
    RunBlockImage(color_block_Get_In_begin, color_alpha_zero);
    tweenIn = Slide(NormalPos, getInEase, GetInDelay, std::move(onComplete));
}

void MonoUIGetInAndOut2::DoGetOut(std::function<void()> onComplete) {
    tweenOut.Kill();
    RunBlockImage(color_alpha_zero, color_block_Get_In_begin);
    // The callback below runs before the object is switched off and might destroy the panel, so
    // the object is held through a Ref and tested again after it.
    engine::Ref<engine::GameObject> self(gameObject());
    tweenOut = Slide(OutPos, getOutEase, GetOutDelay, [self, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        if (self) self->SetActive(false);
    });
}

void MonoUIGetInAndOut2::DoGetInImmediately() { selfRectTransform->SetAnchoredPosition(NormalPos); }

void MonoUIGetInAndOut2::DoGetOutImmediately() { selfRectTransform->SetAnchoredPosition(OutPos); }

void MonoUIGetInAndOut2::SetPos(int index) {
    if (index < 0 || index > 2) throw std::out_of_range("数值超出范围，需要在[0,2]范围内");
    // The order fixes the meaning of index: SetPos(1) puts the panel at NormalPos.
    const engine::Vector2 stations[] = {InPos, NormalPos, OutPos};
    // Panels that start switched off are placed before they ever woke.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->SetAnchoredPosition(stations[index]);
}

MonoUIGetInAndOut2& MonoUIGetInAndOut2::SetGetInEase(engine::Ease ease) {
    getInEase = ease;
    return *this;
}

void MonoUIGetInAndOut2::DoAnim(bool isGetIn, std::function<void()> tweenCallback) {
    // Both conditions must hold to skip the tween; on this path the callback runs at once and
    // nothing is moved or switched off.
    if (!selfRectTransform && !gameObject()->activeInHierarchy()) {
        if (tweenCallback) tweenCallback();
        return;
    }
    if (isGetIn) DoGetIn(std::move(tweenCallback));
    else DoGetOut(std::move(tweenCallback));
}
