#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/world/materials/BlinkInfo.h"
#include "game/world/materials/MaterialBlinkInfo.h"

// Pulses the emission of renderers' and materials' shared materials.
class EmissionsBlink : public engine::Component {
public:
    std::vector<BlinkInfo> list;
    std::vector<MaterialBlinkInfo> materialList;

    void Awake() override;
    void Update() override;
};
