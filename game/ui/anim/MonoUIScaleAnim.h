#pragma once

#include "engine/math/Vector3.h"
#include "game/ui/anim/AbsInOutAnim.h"

// Scales its element from endSize up to oriSize on the way in and back on the way out.
class MonoUIScaleAnim : public AbsInOutAnim {
public:
    void DoGetIn(std::function<void()> onComplete) override;
    void DoGetOut(std::function<void()> onComplete) override;
    void DoGetInImmediately() override;
    void DoGetOutImmediately() override;

    engine::Vector3 oriSize = engine::Vector3::one();
    engine::Vector3 endSize = engine::Vector3::zero();
};
