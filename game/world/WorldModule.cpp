#include "game/world/WorldModule.h"

#include "engine/assets/Fields.h"
#include "game/world/belts/MonoRoundSpeedBeltGroup.h"
#include "game/world/belts/MonoSpeedBelt.h"
#include "game/world/belts/RoundMonoSpeedBelt.h"
#include "game/world/traps/AbsTrapBase.h"
#include "game/world/zones/MonoSpecialCarControlTrigger.h"
#include "game/world/traps/MonoLineRollingTrap.h"
#include "game/world/traps/MonoLurkerTrap.h"
#include "game/world/traps/MonoMoveUpAndDownTrap.h"
#include "game/world/traps/MonoPendulumTrap.h"
#include "game/world/traps/MonoPushTrap.h"
#include "game/world/traps/MonoRollingBallTrap.h"
#include "game/world/traps/MonoRoundMoveTrap.h"
#include "game/world/traps/MonoSelfRotateTrap.h"
#include "game/world/traps/MonoSmashHammerTrap.h"
#include "game/world/traps/MonoTrapFragmentation.h"
#include "game/world/traps/MonoTriggerActiveTrap.h"
#include "game/world/RadialBlur.h"
#include "game/world/RendererData.h"
#include "game/world/RendererFeature.h"
#include "game/world/ai/MonoCanvasHeadInfo.h"
#include "game/world/ai/SO_AIConfig.h"
#include "game/world/materials/BreathGrow.h"
#include "game/world/materials/ColorAndOffsetControl.h"
#include "game/world/materials/EmissionsBlink.h"
#include "engine/render/material/MaterialFile.h"

namespace {

void RegisterTraps() {
    SR_TYPE(AbsTrapBase, colliderList, scale_fragmentation, material_fragmentation, minOpenLevel);
    SR_TYPE(MonoTrapFragmentation, meshRendererList, rigidBodyList);
    SR_TYPE(MonoLurkerTrap, firstDelayTime, gapTime, goUpTime, stayTopTime, goDownTime).Base<AbsTrapBase>();
    SR_TYPE(MonoCustomizeLurkerTrap, topPos, botPos, colliderEnablePos).Base<MonoLurkerTrap>();
    SR_TYPE(MonoMoveUpAndDownTrap, moveRoot, firstDelayTime, lowY, highY, gapTime, moveToLowTime, stayLowTime,
            moveToHighTime)
        .Base<AbsTrapBase>();
    SR_TYPE(MonoPushTrap, bar, plan, firstDelayTime, targetZ, gapTime, pushTime, stayTopTime, goBackTime)
        .Base<AbsTrapBase>();
    SR_TYPE(MonoSmashHammerTrap, cutLength, angleBegin, angleEnd, smashDownTime, holdTime, upTime, stayTime,
            startDelay, smashCurve, upCurve)
        .Base<AbsTrapBase>();
    SR_TYPE(MonoLineRollingTrap, root, firstDelay, radius, oneRoundTime, roundGap, rotateAxis, rotateSpeed,
            isNeedReverse, array)
        .Base<AbsTrapBase>();
    SR_TYPE(MonoRoundMoveTrap, root, firstDelay, radius, beginAngle, oneRoundTime, rotateAxis, rotateSpeed, array)
        .Base<AbsTrapBase>();
    SR_TYPE(MonoPendulumTrap, root, firstDelay, time).Base<AbsTrapBase>();
    SR_TYPE(MonoSelfRotateTrap, rotateSpeed, rotateAxis).Base<AbsTrapBase>();
    SR_TYPE(MonoSelfRotateHammerTrap).Base<MonoSelfRotateTrap>();
    SR_TYPE(MonoRollingBallTrap, projector, rigidBody, AddForce).Base<AbsTrapBase>();
    SR_TYPE(MonoStayTrap).Base<AbsTrapBase>();
    SR_TYPE(MonoTriggerActiveTrap, TriggerActiveColliderArray, timeToUnDo, TriggerTiming)
        .Method(MonoTriggerActiveTrap::UnDoTriggerMethod, &MonoTriggerActiveTrap::UnDoTrigger);
}

void RegisterBeltsAndZones() {
    SR_TYPE(MonoSpeedBelt, maxAddSpeed, accelerationRatio, beltMode);
    SR_TYPE(MonoSpeedBeltCreator);
    SR_TYPE(RoundMonoSpeedBelt, roundType, OverrideDownForce).Base<MonoSpeedBelt>();
    SR_TYPE(MonoRoundSpeedBeltGroup, isNeedOffGroundBodyControl, ratio, SpeedLimit);
    SR_TYPE(MonoSpecialCarControlTrigger, controlType, isSpeedUpNeedMaxSpeedLimit, maxAddSpeed, accelerationRatio, beltMode,
            isNeedToShowBloomEffect, SpeedAccelerationRatio2, DownForce, gravityControl, bodyControlForceRatio,
            isBeginControlMakeYVelocityZero, offGroundTime, SlowDownMaxSpeed, SlowDownRatio, SlowDownBeltMode,
            kvcAudioSourceTurnUpOrDownState, SelectWheel, WheelExtraForce, WheelExtraTime, forceMidAirBodyControl);
}

}  // namespace

void RegisterWorldModule() {
    SR_TYPE(RadialBlur::Settings, intensity);
    SR_TYPE(RadialBlur, mySetting).Base<RendererFeature>();
    SR_TYPE(RendererData, rendererFeatures);
    SR_TYPE(RendererFeature);
    RegisterTraps();
    RegisterBeltsAndZones();
    SR_TYPE(AIConfig, AiID, CarID, Stars, Level, DriverID, DriverOutfitID, WheelID, NeonLampID, PaintID, DelayBegin,
            AheadSecWait, SlowSpeedPercent, BehindSecOriSpeed, UpSpeedPercent, MaxSpeed);
    SR_TYPE(AiArray, aiArray);
    SR_TYPE(SO_AIConfig, aiConfigList).Base<AbsExcelSupportDatacrate>();
    SR_TYPE(MonoCanvasHeadInfo, canvas, text_rank);
    SR_TYPE(SingleColorAndOffsetInfo, material, isOpenEmissionAnim, gradient, colorChangeSpeed, minMaxSlider,
            intensitySpeed, isOpenUVAnim, offsetSpeed, emissionColorDirection, intensityDirection, pos, intensity);
    SR_TYPE(ColorAndOffsetControl, infoList);
    SR_TYPE(BlinkInfo, mrArray, minMaxSlider, speed, Value, isAdd);
    SR_TYPE(MaterialBlinkInfo, material, minMaxSlider, speed, Value, isAdd);
    SR_TYPE(EmissionsBlink, list, materialList);
    SR_TYPE(BreathGrow, color, minBrightness, maxBrightness, rate, _autoStart, _keyword, _colorName);
}
