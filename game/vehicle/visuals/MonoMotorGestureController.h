#pragma once

#include <vector>

#include "engine/core/BitwiseCache.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/WheelCollider.h"
#include "game/frame/managers/MonoAssist.h"

// The visual part of a motorbike: rolls the body into the lean the steering asks for and keeps the two
// visible wheels on their wheel colliders, spinning with them. No influence on the physics.
class MonoMotorGestureController : public engine::Component {
public:
    struct WheelData {
        WheelData(engine::Transform* wheel, engine::WheelCollider* collider, const engine::Transform* body);
        float rotation = 0;  // accumulated spin, degrees in [0, 360)
        engine::Ref<engine::Transform> wheelTransform;
        engine::Ref<engine::WheelCollider> wheelCollider;
        engine::Vector3 localStartPosition;
        float across = 0;  // the wheel's own place across the body, which the colliders' 2 m track does not share
    };

    float leanRatio = 0;  // the roll as a share of maxLeanAngle, with the roll's sign
    float maxLeanAngle = 35;
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Transform> tr_front, tr_rear;
    engine::Ref<engine::WheelCollider> w_front, w_rear;
    float smoothZ = 0;
    std::vector<WheelData> wheelDataList;
    bool isRegister = false;

    void Awake() override;
    // Registers the wheel step once, however often the vehicle is spawned or registered.
    void Init();
    void CleanUp();
    // Rolls the body toward `ratio` degrees, smoothed over `time` seconds; called inside the physics step.
    void NewLean(float ratio, float time);
    void ResetWheelTransform(engine::Transform* front, engine::Transform* rear);
    void OnFixedUpdate();
    void OnDestroy() override;

private:
    // The inverse of the body's local rotation without its roll: the same for both wheels of a step, and
    // for every step the body keeps its rotation (only the leaning bike turns its body).
    engine::Quaternion Unroll();
    // Where a wheel stands in the body: at its collider's height and length along the bike, on its own line
    // across it, carried along by the body's roll so the wheel stays under the leaning bike.
    engine::Vector3 LeanedPosition(engine::Vector3 pose, float across, engine::Quaternion unroll) const;
    void PlaceWheel(engine::Transform& wheel, engine::Vector3 inBody) const;
    engine::Ref<MonoAssist> assist_;  // the dispatcher the wheel step is on
    engine::BitwiseCache<engine::Quaternion, engine::Quaternion> unroll_;  // by the body's rotation
};
