#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

// A ball beside the road that sounds when a vehicle knocks it and comes back to where it stood from the water.
class BallBeenHit : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Vector3 oriV3;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Back to its place, still moving as it was.
    void ResetPos();
};
