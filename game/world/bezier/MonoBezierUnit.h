#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/tween/Sequence.h"

class BikeControl;

// A ramp's path assist: a vehicle that leaves its trigger fast enough and well lined up is carried along a
// Bezier curve to the end point, gravity off, and handed back its speed along its new heading at the end.
// A collision with an "InterruptBezierTween" object cuts the flight short.
class MonoBezierUnit : public engine::Component {
public:
    static constexpr const char* InterruptTag = "InterruptBezierTween";

    engine::Ref<engine::Transform> ControlPoint;
    engine::Ref<engine::Transform> EndPoint;
    bool isAddOriForce = true;
    float MaxAngleRatio = 0.5f;
    float MaxMidRatio = 0.1f;
    float MinTriggerSpeed = 60;
    int segmentNum = 10;
    bool isTweenFinishAddForce = false;
    int OnCompleteAddForceCount = 0;
    engine::Vector3 AddForce;
    bool isSplitUpdate = false;
    bool isOpenGravityControl = false;
    int OpenGravityIndex = -1;
    float gravityControlYDistanceFromBegin = 0;
    float gravityControlYDistanceToEnd = 0;
    bool isRotateZAbslute = false;
    float finalRotationZ = 0;
    bool isIgnoreCarOriginalZAngle = false;
    bool isAddExtraForceAfterGrounded = true;
    float extraForceAfterGroundedTime = 2;
    float extraForceAfterGroundedForceRatio = 1500;
    bool extraForceAfterGroundedNeedLinerReduce = true;

    bool isAllowPass = false;
    std::vector<engine::Ref<engine::Transform>> CurvePointList;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Whether an entry with sideways heading `a` at lateral offset `x`, on a unit `s` wide, may take the path.
    static bool PassTest(float a, float x, float s, float maxAngleRatio, float maxMidRatio);
    // Seconds per curve segment at `speed` km/h.
    static float SegmentTime(float speed);
    // The roll the curve reaches: `finalRotationZ`, or, absolute, what takes a vehicle at `roll` there.
    static float FinalZ(bool absolute, float finalRotationZ, float roll);
    // The signed square root the vertical shaping uses, 0 near 0.
    static float Q(float v);

    engine::Transform& AssistRoot();
    void CreateBezier(const engine::Transform& beginTransform);
    bool IsInterrupt(const engine::Collision& collision);
    void Interrupt();
    bool IsFlying() const;
    // The vehicle the last flight took.
    const BikeControl* Captured() const;
    // Cuts short any flight carrying `control`: a vehicle put back on the road would go on being moved by it,
    // with its gravity off.
    static void EndFlightsOf(const BikeControl& control);

private:
    void Fly(BikeControl& control);
    void OnFlightEnd();
    void CheckTweenFinishAddForce(BikeControl& control);
    void SetFlightSwitches(BikeControl& control, bool on);

    engine::Sequence queue;
    std::vector<engine::Sequence> sequenceList;
    engine::Ref<BikeControl> controller;
    engine::Ref<engine::Transform> _assistRoot;
    float gapFromBegin = 0, gapToEnd = 0, forwardForce = 0;
};
