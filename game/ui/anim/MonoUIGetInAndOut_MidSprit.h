#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/ui/anim/AbsInOutAnim.h"

namespace engine {
class Image;
}

// A bar that opens from its middle: its width grows from 0 to the width it was made with, soft edges riding
// its ends while it opens and while it closes.
class MonoUIGetInAndOut_MidSprit : public AbsInOutAnim {
public:
    void Awake() override;
    void DoGetIn(std::function<void()> onComplete) override;
    void DoGetOut(std::function<void()> onComplete) override;
    void DoGetInImmediately() override;
    void DoGetOutImmediately() override;

    engine::Ref<engine::Image> image_left_gradint;  // the opening edges
    engine::Ref<engine::Image> image_right_gradint;
    engine::Ref<engine::Image> image_left_gradint_mid;  // the closing edges
    engine::Ref<engine::Image> image_right_gradint_mid;
    engine::Vector2 oldSize;
    engine::Vector2 zeroSize;

private:
    void ShowEdges(bool opening, bool closing);
};
