#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"

// A count-down label its template's animation drives: which word, how big, what colour (0 to 255).
class MonoStartCount : public engine::Component {
public:
    float scale = 1;
    float r = 255, g = 255, b = 255, alpha = 255;
    int count = 0;
    std::vector<std::string> startCount;
    engine::Color currentColor = engine::Color::white();

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::RectTransform> rectTransform;
};
