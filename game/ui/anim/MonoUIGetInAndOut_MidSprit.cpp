/*
 * Opens and closes a bar by tweening its width between 0 and the width found in Awake, at constant
 * height. Each direction shows its own pair of edge images, sizes them and hides both pairs when
 * the tween ends, before the caller's callback. The immediate calls set the bar's size only and do
 * not touch the edges.
 */
#include "game/ui/anim/MonoUIGetInAndOut_MidSprit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"

namespace {

constexpr float EdgeWidth = 500;

// Both edges take the width, keeping the right one's height.
void SetEdgesWidth(engine::Image* left, engine::Image* right, float width) {
    // Both images are needed, since the left one takes its height from the right; with either
    // missing, neither is resized.
    if (!left || !right) return;
    const float height = right->rectTransform()->sizeDelta().y;
    left->rectTransform()->SetSizeDelta({width, height});
    right->rectTransform()->SetSizeDelta({width, height});
}

void SetShown(engine::Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

}  // namespace

void MonoUIGetInAndOut_MidSprit::Awake() {
    AbsInOutAnim::Awake();
    // The full width is read once here, so the bar must have its open size when it wakes. Both
    // tweens rely on these two sizes.
    oldSize = selfRectTransform->sizeDelta();
    zeroSize = {0, oldSize.y};
}

void MonoUIGetInAndOut_MidSprit::ShowEdges(bool opening, bool closing) {
    // A missing edge image is skipped, so a bar may come without some of them.
    SetShown(image_left_gradint.get(), opening);
    SetShown(image_right_gradint.get(), opening);
    SetShown(image_left_gradint_mid.get(), closing);
    SetShown(image_right_gradint_mid.get(), closing);
}

void MonoUIGetInAndOut_MidSprit::DoGetIn(std::function<void()> onComplete) {
    ShowEdges(true, false);
    // Starts from nothing even if the bar was partly open.
    selfRectTransform->SetSizeDelta(zeroSize);
    SetEdgesWidth(image_left_gradint.get(), image_right_gradint.get(), EdgeWidth);
    tweenIn = engine::DOSizeDelta(*selfRectTransform, oldSize, Time).OnComplete([this, onComplete = std::move(onComplete)] {
        ShowEdges(false, false);
        if (onComplete) onComplete();
    });
}

void MonoUIGetInAndOut_MidSprit::DoGetOut(std::function<void()> onComplete) {
    ShowEdges(false, true);
    selfRectTransform->SetSizeDelta(oldSize);
    SetEdgesWidth(image_left_gradint_mid.get(), image_right_gradint_mid.get(), EdgeWidth);
    tweenOut = engine::DOSizeDelta(*selfRectTransform, zeroSize, Time)
                   .OnUpdate([this] {
                       // Narrow enough that the 500-wide edges would overlap: they share the bar.
                       const float width = selfRectTransform->sizeDelta().x;
                       // At a bar width of 1200 the edges stay at 500 each; at 600 they get 300
                       // each, and they reach 0 together with the bar.
                       if (width < 2 * EdgeWidth)
                           SetEdgesWidth(image_left_gradint_mid.get(), image_right_gradint_mid.get(), width / 2);
                   })
                   .OnComplete([this, onComplete = std::move(onComplete)] {
                       ShowEdges(false, false);
                       if (onComplete) onComplete();
                   });
}

void MonoUIGetInAndOut_MidSprit::DoGetInImmediately() { selfRectTransform->SetSizeDelta(oldSize); }

void MonoUIGetInAndOut_MidSprit::DoGetOutImmediately() { selfRectTransform->SetSizeDelta(zeroSize); }
