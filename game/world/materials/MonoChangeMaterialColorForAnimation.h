#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

// Hands a colour an animation clip drives to a shared material's property, while the clip marks it dirty.
class MonoChangeMaterialColorForAnimation : public engine::Component {
public:
    std::string targetName;
    bool isDirty = false;
    engine::Color color;
    std::shared_ptr<engine::Material> material;

    void Update() override;
};
