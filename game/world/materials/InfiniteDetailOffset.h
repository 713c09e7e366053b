#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

// Runs a shared material's detail map and base map downward with the game time, the base map `multiplier`
// times as fast.
class InfiniteDetailOffset : public engine::Component {
public:
    std::shared_ptr<engine::Material> detailMaterial;
    float speed = 1;
    float multiplier = 1;

    void Update() override;
};
