#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

// On the player's road box: leaving the box and still being outside it a moment later asks for a respawn;
// the respawn asks it whether a spot touches a trap.
class TriggerLogic : public engine::Component {
public:
    int trapLayer = 0;
    float debounceTime = 0.5f;

    void Init();
    // Asks for the player's respawn unless a jump, a respawn or a spline change explains the exit.
    void TriggerSomeLogic();
    // A box the road box's size, at this position and on the world axes, touches a trap collider.
    bool CheckForTrapColliders() const;

    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Task<> DelayedCheckExit(engine::Ref<engine::Collider> other);
    engine::Coroutine _checkCoroutine;
    bool checking_ = false;
};
