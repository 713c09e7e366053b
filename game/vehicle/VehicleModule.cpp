#include "game/vehicle/VehicleModule.h"

#include "engine/assets/Fields.h"
#include "game/vehicle/BikeControl.h"

void RegisterVehicleModule() {
    SR_TYPE(BikeControl, speedCurve, hit_between_boxCollider, capsuleCollider, wheelColliders, wheelTransfroms, COM,
            maxSpeed, antiRollVertical, antiRollForceFrontHorizontal, antiRollForceRearHorizontal, downForce,
            extraDownForce, extraAlwaysDownForce, ExtraGravity, isExcuteDownForce, isExcuteAntiRollBar, engineClipHigh,
            engineClipHighOff, engineSoundPosition, autoCreateEngineOffSounds, maxEngineSoundVolume,
            minEngineSoundPitch, maxEngineSoundPitch, minimumCollisionForce, lerp, leanTime, totalGearCount, finalRatio,
            pipeStr);
}

namespace {
const bool registered = (RegisterVehicleModule(), true);
}  // namespace
