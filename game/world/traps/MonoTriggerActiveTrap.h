#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

// Switches a trap's colliders on for a while when a vehicle passes its trigger.
class MonoTriggerActiveTrap : public engine::Component {
public:
    static constexpr const char* UnDoTriggerMethod = "UnDoTrigger";

    std::vector<engine::Ref<engine::Collider>> TriggerActiveColliderArray;
    float timeToUnDo = 3;
    std::int32_t TriggerTiming = 0;  // 0 on entering, 1 on leaving

    void Awake() override { SetColliders(false); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void UnDoTrigger() { SetColliders(false); }

private:
    void Check(engine::Collider& other);
    void SetColliders(bool on);
};
