#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "game/ui/anim/AbsInOutAnim.h"

namespace engine {
class Image;
}

// Slides its rect between OutPos and InPos, with a veil over the element that fades while it moves in.
class MonoUIGetInAndOut : public AbsInOutAnim {
public:
    void DoGetIn(std::function<void()> onComplete) override;
    void DoGetOut(std::function<void()> onComplete) override;
    void DoGetInImmediately() override;
    void DoGetOutImmediately() override;

    engine::Vector2 InPos;
    engine::Vector2 OutPos;
    bool isNeedBlockImage = true;
    engine::Color color_block_Get_In_begin{1, 1, 1, 0.6f};
    engine::Color color_alpha_zero{1, 1, 1, 0};
    engine::Image* image = nullptr;
    engine::Ease getInEase = engine::Ease::OutBack;
    engine::Ease getOutEase = engine::Ease::InBack;

protected:
    // Shows the veil at `from` and fades it to `to`; hidden at the end.
    virtual void RunBlockImage(engine::Color from, engine::Color to);
    engine::TweenHandle Slide(engine::Vector2 to, engine::Ease ease, float delay, std::function<void()> onComplete);
};
