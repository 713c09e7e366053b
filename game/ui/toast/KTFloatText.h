#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine

// One toast: stands at the centre of its canvas, then rises and fades, and goes back to the pool.
class KTFloatText : public engine::Component {
public:
    static constexpr float waitTime = 1.2f;
    static constexpr float animTime = 0.8f;

    void Init(const std::string& content);

    engine::Ref<engine::Image> image_left;
    engine::Ref<engine::Image> image_right;
    engine::Ref<engine::TextGraphic> floatText;
    engine::Vector3 endPos{0, 120, 0};

private:
    engine::Task<> Life();
    void Fade();
};
