#pragma once

#include "engine/core/Ref.h"
#include "game/ui/anim/AbsInOutAnim.h"

namespace engine {
class CanvasGroup;
}

// Fades a canvas group between outAlpha and normalAlpha. It reports no completion.
class MonoUIAnimCanvasGroupFade : public AbsInOutAnim {
public:
    void DoGetIn(std::function<void()> onComplete) override;
    void DoGetOut(std::function<void()> onComplete) override;
    void DoGetInImmediately() override;
    void DoGetOutImmediately() override;

    float normalAlpha = 1;
    float outAlpha = 0;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};
