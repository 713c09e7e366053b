/*
 * Slides the rect between two anchored positions while a veil image changes colour over it. Each
 * direction starts the veil and then the slide, whose handle stays in tweenIn or tweenOut. The
 * immediate calls only place the rect and leave the veil alone.
 */
#include "game/ui/anim/MonoUIGetInAndOut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"

void MonoUIGetInAndOut::DoGetIn(std::function<void()> onComplete) {
    // An earlier slide in is stopped before its handle is overwritten, as tweenIn could not reach
    // it afterwards.
    tweenIn.Kill();
    selfRectTransform->SetAnchoredPosition(OutPos);
    RunBlockImage(color_block_Get_In_begin, color_alpha_zero);
    tweenIn = Slide(InPos, getInEase, GetInDelay, std::move(onComplete));
}

void MonoUIGetInAndOut::DoGetOut(std::function<void()> onComplete) {
    tweenOut.Kill();
    // The colours are swapped against the way in, so the veil thickens; no start position is set,
    // so the slide leaves from where the rect stands.
    RunBlockImage(color_alpha_zero, color_block_Get_In_begin);
    tweenOut = Slide(OutPos, getOutEase, GetOutDelay, std::move(onComplete));
}

engine::TweenHandle MonoUIGetInAndOut::Slide(engine::Vector2 to, engine::Ease ease, float delay,
                                             std::function<void()> onComplete) {
    return engine::DOAnchorPos(*selfRectTransform, to, Time)
        .SetEase(ease)
        .SetUpdate(isUnEffectByTimeScale)
        .SetDelay(delay)
        .OnComplete([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
}

void MonoUIGetInAndOut::DoGetInImmediately() { selfRectTransform->SetAnchoredPosition(InPos); }

void MonoUIGetInAndOut::DoGetOutImmediately() { selfRectTransform->SetAnchoredPosition(OutPos); }

void MonoUIGetInAndOut::RunBlockImage(engine::Color from, engine::Color to) {
    if (!isNeedBlockImage) return;
    // The veil is made once and reused. Anchors at opposite corners with a zero size delta make it
    // cover the whole parent, and as last sibling it draws over the others.
    if (!image) {
        auto* rect = engine::RectTransform::Create("image_dynamic_block", transform());
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
        rect->SetAsLastSibling();
        image = rect->gameObject()->AddComponent<engine::Image>();
    }
    image->color = from;
    image->gameObject()->SetActive(true);
    // The tween may outlive the image, so its callback holds a Ref and tests it.
    engine::Ref<engine::Image> veil(image);
    tweenColor = engine::DOColor(*image, to, Time).SetEase(engine::Ease::Linear).OnComplete([veil] {
        if (veil) veil->gameObject()->SetActive(false);
    });
}
