#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"

namespace engine {
class TextGraphic;
}
class KTShapeSlider;

// The pass bar's animation after a grant of experience: from the level and experience before it, the bar
// fills level by level while its label counts, and the routine that shows it waits until it is done.
class CustomYieldForPassSlider {
public:
    // `text` is the plain label, `tmp` the rich-text one; the first given is written.
    CustomYieldForPassSlider(KTShapeSlider& slider, int expAdd, int beforeAddLevel, int beforeAddExp,
                             engine::TextGraphic* text, engine::TextGraphic* tmp, int fontSize, std::string fontColor);

    bool isWaiting() const { return state_->isWaiting; }
    // Completes once the animation has ended (600 ms after its last fill).
    engine::Task<> Wait() const;

    struct State {
        bool isWaiting = true;
    };

private:
    std::shared_ptr<State> state_;
};
