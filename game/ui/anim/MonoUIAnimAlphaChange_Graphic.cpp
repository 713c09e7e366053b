/*
 * Fades a graphic between two colours that differ only in alpha. Awake fixes both from the
 * graphic's colour at that moment, Fade runs the tween in either direction, and the immediate
 * variants set the end colour directly.
 */
#include "game/ui/anim/MonoUIAnimAlphaChange_Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/graphics/Graphic.h"

void MonoUIAnimAlphaChange_Graphic::Awake() {
    graphic = GetComponent<engine::Graphic>();
    if (!graphic) return;
    inColor = graphic->color;
    // With isFollowSelfAlpha the graphic's own alpha is kept: one set to 0.6 fades in to 0.6,
    // whatever inAlpha says.
    if (!isFollowSelfAlpha) inColor.a = inAlpha;
    outColor = graphic->color;
    outColor.a = outAlpha;
}

engine::TweenHandle MonoUIAnimAlphaChange_Graphic::Fade(engine::Color from, engine::Color to,
                                                      std::function<void()> onComplete) {
    if (!graphic) {
        // Without a graphic the fade counts as finished at once, and the caller gets an empty
        // handle.
        if (onComplete) onComplete();
        return {};
    }
    // Jumps to the starting colour, even if an earlier fade stopped halfway.
    graphic->color = from;
    return engine::DOColor(*graphic, to, Time).SetUpdate(isUnEffectByTimeScale).OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void MonoUIAnimAlphaChange_Graphic::DoGetIn(std::function<void()> onComplete) {
    tweenIn = Fade(outColor, inColor, std::move(onComplete));
}

void MonoUIAnimAlphaChange_Graphic::DoGetOut(std::function<void()> onComplete) {
    tweenOut = Fade(inColor, outColor, std::move(onComplete));
}

void MonoUIAnimAlphaChange_Graphic::DoGetInImmediately() {
    if (graphic) graphic->color = inColor;
}

void MonoUIAnimAlphaChange_Graphic::DoGetOutImmediately() {
    if (graphic) graphic->color = outColor;
}
