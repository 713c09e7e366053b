#pragma once

#include "engine/core/Component.h"

// A turntable for showing a vehicle: turns its object about z, a full turn every 18 s, for ever.
class CarRotateCamTest : public engine::Component {
public:
    void Awake() override;
};
