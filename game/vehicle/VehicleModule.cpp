/*
 * Registers the vehicle types together with the fields listed for each. Base types that belong to
 * this list come before the types naming them in Base, and a new entry should keep that order.
 * Required marks the fields an entry must name. State that the components work out while running
 * is left off the lists, as the entries for the shown components illustrate.
 */
#include "game/vehicle/VehicleModule.h"

#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/DragToMoveCar.h"
#include "game/vehicle/MonoAutoRecycleForClickParticleEffect.h"
#include "game/vehicle/MonoCarCollider.h"
#include "game/vehicle/MonoPlayerShield.h"
#include "game/vehicle/jump/MonoFlyForCar2.h"
#include "game/vehicle/rider/MonoRoleController.h"
#include "game/vehicle/rider/Moto5PedalAnimatiorController.h"
#include "game/vehicle/rider/SO_CarAndRoleIKConfig.h"
#include "game/vehicle/skidmarks/LumTrailSkidMarkController.h"
#include "game/vehicle/skidmarks/SO_AllSkidMark.h"
#include "game/vehicle/skidmarks/TrailSkidMark.h"
#include "game/vehicle/small/BikeInputManager.h"
#include "game/vehicle/small/CarControl.h"
#include "game/vehicle/small/CarFlyAnim.h"
#include "game/vehicle/small/E_ARTSplineMeshConvenienceBase.h"
#include "game/vehicle/small/MT_CarController.h"
#include "game/vehicle/small/MT_WheelCollider.h"
#include "game/vehicle/visuals/MonoMotorGestureController.h"

void RegisterVehicleModule() {
    // The jump code indexes wheelColliders with BikeControl::FL, FR, RL and RR, so the order of
    // that list carries meaning.
    SR_TYPE(BikeControl, speedCurve, hit_between_boxCollider, capsuleCollider, wheelColliders, wheelTransfroms, COM,
            maxSpeed, antiRollVertical, antiRollForceFrontHorizontal, antiRollForceRearHorizontal, downForce,
            extraDownForce, extraAlwaysDownForce, ExtraGravity, isExcuteDownForce, isExcuteAntiRollBar, engineClipHigh,
            engineClipHighOff, engineSoundPosition, autoCreateEngineOffSounds, maxEngineSoundVolume,
            minEngineSoundPitch, maxEngineSoundPitch, minimumCollisionForce, lerp, leanTime, totalGearCount, finalRatio,
            pipeStr);
    // The race flags isCarColliderEnable and isHitFinish are not listed; triggers and jumps change
    // them during play.
    SR_TYPE(CarForSelect, CarID, Shield, hitFire, hitSparks, speedLines, NosRoot, nos_time_limit);
    // These are the settings a jump reads at launch and in flight. The flight's own values, such
    // as oriV3 and flyTime, are computed anew at launch, and the tube is looked up in OnEnable.
    SR_TYPE(MonoFlyForCar2, carDrag, extraForceType, extraForce, carSpeed, centerForce, validateLayerMask,
            playerFlySpline);
    SR_TYPE(MonoCarCollider);
    // halfScreen is absent because Play measures the screen again each time.
    SR_TYPE(MonoAutoRecycleForClickParticleEffect, recyleTime, particleSystem);
    // Nothing to list: Awake takes the width from the device and ratio follows the finger.
    SR_TYPE(DragToMoveCar);
    SR_TYPE(MonoPlayerShield);
    // Hands and feet have separate position and rotation weights, while the body has a position
    // weight alone.
    SR_TYPE(IkConfig, rolePosition, roleRotation, roleScale, handleLPos, handleLRot, handleRPos, handleRRot, seatPos,
            seatRot, pedalLPos, pedalLRot, pedalRPos, pedalRRot, lookAtPos, lookAtPosSpeed, bodyPosWeight,
            leftHandPosWeight, leftHandRotWeight, rightHandPosWeight, rightHandRotWeight, leftFootPosWeight,
            leftFootRotWeight, rightFootPosWeight, rightFootRotWeight);
    // CarID is the one required field here; the Idle, Drive and Stand poses are not marked as
    // such.
    SR_TYPE(CarAndRoleIkConfig, CarID, Idle, Drive, Stand).Required({"CarID"});
    SR_TYPE(SO_CarAndRoleIKConfig, ikConfigList).Base<AbsDatacrate>().Required({"ikConfigList"});
    // Comes ahead of Moto5PedalAnimatiorController, which names it as its base.
    SR_TYPE(AbsRoleControllerHandler);
    SR_TYPE(Moto5PedalAnimatiorController, animator).Base<AbsRoleControllerHandler>();
    SR_TYPE(MonoRoleController, handleL, handleR, seat, pedalL, pedalR, lookAt, animator, bodyIK, smoothTime, isTest,
            isCloseIK, extraHandler);
    // Base of the two skid mark controllers that follow.
    SR_TYPE(AbsSkidMarkController);
    SR_TYPE(TrailSkidMark, trail).Base<AbsSkidMarkController>();
    SR_TYPE(LumTrailSkidMarkController, offset).Base<AbsSkidMarkController>();
    // ID is required, but AAPath is not.
    SR_TYPE(SO_AllSkidMark::SkidMark, ID, AAPath).Required({"ID"});
    SR_TYPE(SO_AllSkidMark, SkidMarkList).Base<AbsExcelSupportDatacrate>().Required({"SkidMarkList"});
    SR_TYPE(MonoMotorGestureController, maxLeanAngle, body, tr_front, tr_rear, w_front, w_rear);
    // Base of the four spline mesh types below, none of which lists a field of its own.
    SR_TYPE(E_ARTSplineMeshConvenienceBase);
    SR_TYPE(E_ARTSplineMeshConvenienceCementBlock).Base<E_ARTSplineMeshConvenienceBase>();
    SR_TYPE(E_ARTSplineMeshConvenienceCommon).Base<E_ARTSplineMeshConvenienceBase>();
    SR_TYPE(E_ARTSplineMeshConvenienceGuardrail).Base<E_ARTSplineMeshConvenienceBase>();
    SR_TYPE(E_ARTSplineMeshConvenienceMetalBoxAndGuardrail).Base<E_ARTSplineMeshConvenienceBase>();
    SR_TYPE(MT_CarController);
    SR_TYPE(MT_WheelCollider);
    SR_TYPE(BikeInputManager);
    SR_TYPE(CarControl);
    SR_TYPE(CarFlyAnim);
}
