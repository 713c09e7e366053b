#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

enum class ArrowsAxis { X = 0, y = 1, None = 2 };

// Direction arrows: their own material's main texture runs along one axis from OffMin to OffMax and starts
// over; RandomColor dresses them in one of the first five materials.
class Arrows : public engine::Component {
public:
    ArrowsAxis OffsetAxis = ArrowsAxis::None;
    float Speed = 0.5f;
    float OffMax = 2;
    float OffMin = 1;
    std::vector<std::shared_ptr<engine::Material>> materials;
    engine::Vector2 offset;

    void RandomColor();
    void Update() override;
};
