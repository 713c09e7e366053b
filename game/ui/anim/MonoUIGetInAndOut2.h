#pragma once

#include <functional>

#include "engine/math/Vector2.h"
#include "game/ui/anim/MonoUIGetInAndOut.h"

// A slide over three stations: in from InPos to NormalPos, out from wherever it stands to OutPos, after which
// the panel's object is switched off. Screens that drive their panels themselves use SetPos and DoAnim.
class MonoUIGetInAndOut2 : public MonoUIGetInAndOut {
public:
    using AbsInOutAnim::DoAnim;

    void DoGetIn(std::function<void()> onComplete) override;
    void DoGetOut(std::function<void()> onComplete) override;
    void DoGetInImmediately() override;
    void DoGetOutImmediately() override;

    // 0 InPos, 1 NormalPos, 2 OutPos; any other index throws.
    void SetPos(int index);
    MonoUIGetInAndOut2& SetGetInEase(engine::Ease ease);
    // The tween of that direction, or only the callback for a panel without a rect that is switched off.
    void DoAnim(bool isGetIn, std::function<void()> tweenCallback);

    engine::Vector2 NormalPos;
};
