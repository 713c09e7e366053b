#pragma once

#include "engine/math/Color.h"
#include "game/ui/anim/AbsInOutAnim.h"

namespace engine {
class Graphic;
}

// Fades the graphic on its object between an "in" and an "out" colour. It takes no rect, so it only reports
// completion while its object is switched off.
class MonoUIAnimAlphaChange_Graphic : public AbsInOutAnim {
public:
    void Awake() override;
    void DoGetIn(std::function<void()> onComplete) override;
    void DoGetOut(std::function<void()> onComplete) override;
    void DoGetInImmediately() override;
    void DoGetOutImmediately() override;

    bool isFollowSelfAlpha = true;
    float inAlpha = 0;
    float outAlpha = 0;
    engine::Color inColor;
    engine::Color outColor;
    engine::Graphic* graphic = nullptr;

private:
    engine::TweenHandle Fade(engine::Color from, engine::Color to, std::function<void()> onComplete);
};
