#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

// An element's get-in and get-out motion. The screen base collects the ones it controls, starts them together
// on show and hide and waits for the longest Time.
class AbsInOutAnim : public engine::Component {
public:
    virtual void DoGetIn(std::function<void()> onComplete) = 0;
    virtual void DoGetOut(std::function<void()> onComplete) = 0;
    virtual void DoGetInImmediately() = 0;
    virtual void DoGetOutImmediately() = 0;
    // Stops the running tweens where they are.
    virtual void KillAnim();

    // The get-in or get-out tween, or its end state at once.
    void DoAnim(bool isGetIn, bool isFinishImmediately, std::function<void()> onComplete);

    void Awake() override;

    float Time = 0.2f;
    bool isUnEffectByTimeScale = false;
    bool isControlByViewBase = true;
    engine::RectTransform* selfRectTransform = nullptr;
    float GetInDelay = 0;
    float GetOutDelay = 0;
    engine::TweenHandle tweenIn;
    engine::TweenHandle tweenOut;
    engine::TweenHandle tweenColor;

protected:
    // Sets the rect's size to `from` and tweens it to `to` over Time, on unscaled time when asked.
    engine::TweenHandle SizeTween(engine::Vector2 from, engine::Vector2 to, std::function<void()> onComplete);
};
