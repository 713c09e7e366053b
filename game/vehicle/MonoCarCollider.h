#pragma once

#include "engine/core/Component.h"

class CarForSelect;

// Turns the level's trigger volumes into race events: the finish line, a boss level's lap line and the fall
// volumes under the road.
class MonoCarCollider : public engine::Component {
public:
    static constexpr float BossLineGap = 5;  // seconds of game time between two lap-line reports

    void OnTriggerEnter(engine::Collider& other) override;

private:
    float time_ = -BossLineGap;
};
