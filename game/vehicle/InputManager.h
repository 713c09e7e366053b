#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include "game/frame/events/MulticastDelegate.h"
#include "game/frame/managers/AbsManager.h"
#include "game/vehicle/VehicleDriver.h"

// The player's one-finger input: holding is the on/off throttle (or a timed auto-throttle grant), the finger's
// place across the screen is the lateral target. The player's vehicle reads it as its driver.
class MonoAutoRecycleForClickParticleEffect;

class InputManager : public AbsManagerSingleton<InputManager>, public VehicleDriver {
public:
    void Init() override;

    bool isAutoThrottleInput = false;
    std::vector<float> autoThrottleTimeList;  // seconds left of each grant; they run side by side
    MulticastDelegate<float> OnDragRatioChange;

    float throttleInput() const { return isHandThrottleInput() || isAutoThrottleInput ? 1.0f : 0.0f; }
    bool isHandThrottleInput() const { return isHandThrottleInput_; }
    // Raises Game_InputPointerDownChange first: its listeners still read the old flag.
    void SetHandThrottleInput(bool hand);
    void SetAutoThrottleInput(float time);
    float dragPointRatio() const { return dragPointRatio_; }
    // Clamped to [-1, 1]; raises OnDragRatioChange on every assignment.
    void SetDragPointRatio(float ratio);

    float ThrottleInput() const override { return throttleInput(); }
    float DragPointRatio() const override { return dragPointRatio_; }

    // Per frame: the click check, then the auto-throttle countdown in game time.
    void OnUpdate();

    // Click effects where a short single tap ends, except over the race screen; pooled eight deep.
    static constexpr std::size_t PoolSize = 8;
    static constexpr const char* ClickEffectPath = "Formets/Effects/ClickEffect/ClickEffect";
    float downTime = 0;
    bool isDown = false;
    engine::Vector2 touch;
    int banClickEffectFrame = 0;
    int count = 0;
    std::vector<engine::Ref<MonoAutoRecycleForClickParticleEffect>> effectHash;
    std::vector<engine::Ref<MonoAutoRecycleForClickParticleEffect>> clickEffectStack;
    void Enqueue(MonoAutoRecycleForClickParticleEffect* effect);
    void OnRecycleClickEffect(MonoAutoRecycleForClickParticleEffect* effect);
    void HideAllCurrentClickEffect();

private:
    void OnClickCheck();
    void OnCarInput();
    void OnClickEffect(engine::Vector2 pos);
    MonoAutoRecycleForClickParticleEffect* RequestClickEffect();
    bool isHandThrottleInput_ = false;
    float dragPointRatio_ = 0;
    bool updating_ = false;
};
