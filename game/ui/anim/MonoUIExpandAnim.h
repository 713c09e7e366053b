#pragma once

#include "engine/math/Vector2.h"
#include "game/ui/anim/AbsInOutAnim.h"

// Grows its element from endSize to oriSize on the way in and back on the way out.
class MonoUIExpandAnim : public AbsInOutAnim {
public:
    void DoGetIn(std::function<void()> onComplete) override;
    void DoGetOut(std::function<void()> onComplete) override;
    void DoGetInImmediately() override;
    void DoGetOutImmediately() override;

    engine::Vector2 oriSize;
    engine::Vector2 endSize;
};
