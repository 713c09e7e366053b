#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePositioner.h"

// A train that sets off along its spline, carriages behind the locomotive, when the player's vehicle crosses
// its start trigger; it runs once at a time.
class TrainFollower : public engine::Component {
public:
    engine::Ref<engine::SplineFollower> follower;
    std::vector<engine::Ref<engine::SplinePositioner>> CarriageArray;
    double beginPosition = 0;
    float time = 10;
    bool isRepeat = false;
    bool isFinishHide = false;
    engine::Ref<engine::BoxCollider> triggerBegin;

    bool IsPlaying() const { return isPlaying; }
    void Awake() override;
    void OnTrigger();
    void OnStop();
    void SyncDistance();
    void SyncOffset();
    void OnTimeChanged();

private:
    void SetTrainActive(bool active);
    bool isPlaying = false;
};

// Added to the train's start trigger: the player's crossing starts the train.
class DynamicTrainTrigger : public engine::Component {
public:
    engine::Ref<TrainFollower> follower;

    void OnTriggerEnter(engine::Collider& other) override;
};
