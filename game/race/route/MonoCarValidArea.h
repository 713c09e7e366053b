#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplineComputer.h"

class MonoCarValidAreaGroup;

// One of the trigger volumes numbered along a level's road. A checkpoint among them becomes a racer's
// respawn mark when it enters.
class MonoCarValidArea : public engine::Component {
public:
    std::string showName;
    int id = 0;  // 1, 2, 3 ... in driving order
    bool isInvisableCheckPoint = false;
    engine::Ref<MonoCarValidAreaGroup> group;
    engine::Ref<engine::SplineComputer> targetSpline;
    engine::Ref<engine::BoxCollider> boxCollider;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
