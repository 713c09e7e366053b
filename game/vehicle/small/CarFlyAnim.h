#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

// A test trigger for one fixed scene: a vehicle entering it stops and is carried over 3 s to a set pose.
class CarFlyAnim : public engine::Component {
public:
    static constexpr engine::Vector3 EndPosition{563.46f, -53.76f, -657.23f};
    static constexpr engine::Vector3 EndRotation{0, 196, 0};

    void OnTriggerEnter(engine::Collider& other) override;
};
