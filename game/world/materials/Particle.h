#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

// Steps its particle renderer through a list of materials, one every `time` seconds, round and round.
class Particle : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> materials;
    float time = 0;
    float cacheTime = 0;
    int count = 0;

    void Start() override;
    void Update() override;
};
