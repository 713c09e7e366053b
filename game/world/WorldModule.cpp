/*
 * Describes the components, settings blocks and data records of the game world to the engine: an
 * SR_TYPE entry names a class and the fields listed for it, Base links the entry to a parent
 * class, and Method binds a name to a member function. RegisterWorldModule is the way in. It
 * writes the render and effect entries itself, runs the local helpers for traps, belts and zones,
 * props and movers, and level set pieces, then ends with the opponent and material entries. The
 * functions take no arguments and keep no state of their own.
 */
#include "game/world/WorldModule.h"

#include "engine/assets/Fields.h"
#include "game/world/belts/MonoRoundSpeedBeltGroup.h"
#include "game/world/bezier/MonoBezierUnit.h"
#include "game/world/level/CustomLightMap.h"
#include "game/world/level/MonoDynamicColliderForLevel.h"
#include "game/world/movers/MonoSelfRotateAroundSplineBaseOnObjectController.h"
#include "game/world/movers/MonoSpecialArea.h"
#include "game/world/movers/ScenePlaneMove.h"
#include "game/world/movers/SceneStagenodeRotateAndMove.h"
#include "game/world/movers/TrainFollower.h"
#include "game/world/props/BallBeenHit.h"
#include "game/world/props/MonoRigidBodyAfterHit.h"
#include "game/world/props/MonoRigidbodyAfterHitGroupSpecialForWindow.h"
#include "game/world/setpieces/FlyEffectController.h"
#include "game/world/setpieces/MonoFireWorkGroup.h"
#include "game/world/setpieces/SmallMovers.h"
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
#include "game/world/effects/GameEffectManager.h"
#include "game/world/effects/RadialBlur.h"
#include "game/world/effects/SpeedLines.h"
#include "game/world/effects/UIGrabPassFeature.h"
#include "game/world/effects/WaveDiffusion_Postprocessing.h"
#include "game/world/RendererData.h"
#include "game/world/RendererFeature.h"
#include "game/world/ai/MonoCanvasHeadInfo.h"
#include "game/world/ai/SO_AIConfig.h"
#include "game/world/materials/AnimatedUVs.h"
#include "game/world/materials/Arrows.h"
#include "game/world/materials/ColorChangeTest.h"
#include "game/world/materials/InfiniteDetailOffset.h"
#include "game/world/materials/MaterialUVAnim.h"
#include "game/world/materials/MonoChangeMaterialColorForAnimation.h"
#include "game/world/materials/Particle.h"
#include "game/world/materials/UVAnim2020.h"
#include "game/world/materials/BreathGrow.h"
#include "game/world/materials/ColorAndOffsetControl.h"
#include "game/world/materials/EmissionsBlink.h"
#include "engine/render/material/MaterialFile.h"
#include "engine/render/material/ShaderFile.h"

namespace {

// Derived traps list just the fields they add and reach the common ones through Base, so a field
// added to AbsTrapBase needs listing once. MonoTrapFragmentation and MonoTriggerActiveTrap name no
// base, and their entries therefore consist of their own lists alone.
void RegisterTraps() {
    SR_TYPE(AbsTrapBase, colliderList, scale_fragmentation, material_fragmentation, minOpenLevel);
    SR_TYPE(MonoTrapFragmentation, meshRendererList, rigidBodyList);
    SR_TYPE(MonoLurkerTrap, firstDelayTime, gapTime, goUpTime, stayTopTime, goDownTime).Base<AbsTrapBase>();
    // The chain is two links deep: these three positions come on top of the five timing fields of
    // MonoLurkerTrap, whose own entry leads on to AbsTrapBase.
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
    // It adds no field, so rotateSpeed and rotateAxis come from MonoSelfRotateTrap. The entry is
    // still needed for the class to be known under its own name.
    SR_TYPE(MonoSelfRotateHammerTrap).Base<MonoSelfRotateTrap>();
    SR_TYPE(MonoRollingBallTrap, projector, rigidBody, AddForce).Base<AbsTrapBase>();
    SR_TYPE(MonoStayTrap).Base<AbsTrapBase>();
    // The method's name is taken from a constant of the class, where the other entries spell out a
    // literal. Changing the constant therefore changes the bound name too, with no edit here.
    SR_TYPE(MonoTriggerActiveTrap, TriggerActiveColliderArray, timeToUnDo, TriggerTiming)
        .Method(MonoTriggerActiveTrap::UnDoTriggerMethod, &MonoTriggerActiveTrap::UnDoTrigger);
}

void RegisterBeltsAndZones() {
    SR_TYPE(MonoSpeedBelt, maxAddSpeed, accelerationRatio, beltMode);
    SR_TYPE(MonoSpeedBeltCreator);
    // Through Base this belt also takes maxAddSpeed, accelerationRatio and beltMode, which is why
    // they are not repeated.
    SR_TYPE(RoundMonoSpeedBelt, roundType, OverrideDownForce).Base<MonoSpeedBelt>();
    SR_TYPE(MonoRoundSpeedBeltGroup, isNeedOffGroundBodyControl, ratio, SpeedLimit);
    // Some names match those of MonoSpeedBelt, but no Base links the two entries, so the trigger
    // lists maxAddSpeed, accelerationRatio and beltMode itself. A field added to the belt does not
    // turn up here.
    SR_TYPE(MonoSpecialCarControlTrigger, controlType, isSpeedUpNeedMaxSpeedLimit, maxAddSpeed, accelerationRatio, beltMode,
            isNeedToShowBloomEffect, SpeedAccelerationRatio2, DownForce, gravityControl, bodyControlForceRatio,
            isBeginControlMakeYVelocityZero, offGroundTime, SlowDownMaxSpeed, SlowDownRatio, SlowDownBeltMode,
            kvcAudioSourceTurnUpOrDownState, SelectWheel, WheelExtraForce, WheelExtraTime, forceMidAirBodyControl);
}

void RegisterPropsAndMovers() {
    SR_TYPE(MonoRigidBodyAfterHit, joint, breakForce, breakTorque, group, originalRotation, jointTarget, originalPosition,
            selfRigidBody);
    // The quoted name and the member pointer are independent. Renaming the C++ function stops the
    // build until the pointer follows, while changing the string still compiles and leaves a
    // lookup by the old name without a match.
    SR_TYPE(MonoRigidBodyAfterHitGroup, objectList)
        .Method("OnHit", &MonoRigidBodyAfterHitGroup::OnHit)
        .Method("ResetAllRigidBody", &MonoRigidBodyAfterHitGroup::ResetAllRigidBody);
    using Window = MonoRigidbodyAfterHitGroupSpecialForWindow;
    // A nested record needs an entry of its own, because the outer class's entry covers just the
    // members it lists. The alias merely shortens the long outer name.
    SR_TYPE(Window::RigidBodyAndMeshRenderer, rigidbody, collider, renderer);
    SR_TYPE(Window, objectList, FakeWindow, explodeForce);
    SR_TYPE(BallBeenHit);
    SR_TYPE(TrainFollower, follower, CarriageArray, beginPosition, time, isRepeat, isFinishHide, triggerBegin)
        .Method("OnTrigger", &TrainFollower::OnTrigger)
        .Method("OnStop", &TrainFollower::OnStop)
        .Method("SyncDistance", &TrainFollower::SyncDistance)
        .Method("SyncOffset", &TrainFollower::SyncOffset)
        .Method("OnTimeChanged", &TrainFollower::OnTimeChanged);
    SR_TYPE(DynamicTrainTrigger, follower);
    SR_TYPE(MonoSpecialArea, targetParent, animationClip, director, timelineAsset, ID)
        .Method("PlayTimeline", &MonoSpecialArea::PlayTimeline)
        .Method("PauseTimeline", &MonoSpecialArea::PauseTimeline)
        .Method("StopTimeline", &MonoSpecialArea::StopTimeline);
    // Fields are listed by the class's own spelling. Renaming a member such as animatior means
    // changing the class and this list together, and data that uses the old name has to follow.
    SR_TYPE(ScenePlaneMove, animatior, num).Method("LevelReset", &ScenePlaneMove::LevelReset);
    SR_TYPE(SceneStagenodeRotateAndMove::PathForMove, path);
    SR_TYPE(SceneStagenodeRotateAndMove, moveSpeedArray, moveArray, rotateSpeedArray, childList, isLocalMove, MinLocalMove,
            MaxLocalMove, minMaxMoveSpeed, isLocalRotate, rotateAxis, minMaxRotateSpeed, totalRotateSpeedRatio);
    SR_TYPE(MonoSelfRotateAroundSplineBaseOnObjectController, SonTransformArray, centerV3List, forwardV3List,
            angleSpeedList, moveSpeedList, moveDirectionList, angleSpeed, moveSpeed);
}

void RegisterLevelAndSetPieces() {
    // This type belongs to the engine rather than the game; it is described by center and extents
    // ahead of ColliderAndMeshRenderer, which lists a field named bounds.
    SR_TYPE(engine::Bounds, center, extents);
    SR_TYPE(ColliderAndMeshRenderer, collider, isOverrideDistance, overrideDistance, bounds, isMeshFilter);
    SR_TYPE(MonoDynamicColliderForLevel, enableDistance, DistanceEnableColliderList);
    SR_TYPE(LightMapInfo, index, renderer, offset);
    SR_TYPE(LightDataInfo, lightMap, dirMap, shadowMap);
    SR_TYPE(FogDataInfo, isUseFog, fogColor, startValue, endValue, fogMode);
    SR_TYPE(CustomLightMap, lightMapInfoList, LightDataInfoList, fogDataInfo);
    SR_TYPE(MonoInvisibleCheckPoint, invisibleCheckPoint);
    SR_TYPE(MonoToolForSpringBoard);
    SR_TYPE(MonoCustomFinishArea);
    SR_TYPE(RoadTemplateID, ID);
    SR_TYPE(MonoBezierUnit, ControlPoint, EndPoint, isAddOriForce, MaxAngleRatio, MaxMidRatio, MinTriggerSpeed, segmentNum,
            isTweenFinishAddForce, OnCompleteAddForceCount, AddForce, isSplitUpdate, isOpenGravityControl,
            OpenGravityIndex, gravityControlYDistanceFromBegin, gravityControlYDistanceToEnd, isRotateZAbslute,
            finalRotationZ, isIgnoreCarOriginalZAngle, isAddExtraForceAfterGrounded, extraForceAfterGroundedTime,
            extraForceAfterGroundedForceRatio, extraForceAfterGroundedNeedLinerReduce);
    SR_TYPE(FlyEffectController::PSDelay, ps, delay);
    SR_TYPE(FlyEffectController::GODelay, go, delay);
    // Play is the one function bound by name here; the trigger class in the next entry lists just
    // its controller.
    SR_TYPE(FlyEffectController, anim_left, anim_right, ps_left, ps_right, anim_plane, ps_plane, delayBuilding, delayGroup,
            delayShowGroup, collider)
        .Method("Play", &FlyEffectController::Play);
    SR_TYPE(FlyEffectTrigger, controller);
    SR_TYPE(MonoFireWorkGroup, ParticleSystemList);
    SR_TYPE(ParticleOnTrigger, particleSystems);
    SR_TYPE(ObjFloat, ifFloat, maxHeight, maxTime);
    SR_TYPE(Rotate, angle);
    SR_TYPE(Billboard);
    SR_TYPE(SimpleMove, AngularSpeed);
    SR_TYPE(testBox, boxObj, boxAnimator);
    SR_TYPE(CreateNewMesh, IfExecute, ExecuteAllChild, DeleteThisCompenent, CopyMeshCollider);
}

}  // namespace

void RegisterWorldModule() {
    SR_TYPE(MyPassSetting, PassName, RadialBlurMat, x, y, loop, blur, downsample, intensity, reduce, _a, _b, xCenter,
            yCenter, passEvent);
    // The entry for RendererFeature is written further down, so Base has to accept a parent whose
    // own entry has not run yet.
    SR_TYPE(RadialBlur, mySetting).Base<RendererFeature>();
    SR_TYPE(UIGrabPassSetting, uiCameraName, blurredMaterial, colorCover, blurTimes, blurRange, downSampling, isEnable);
    SR_TYPE(UIGrabPassFeature, settings).Base<RendererFeature>();
    SR_TYPE(GameEffectManager, volumeBloom);
    SR_TYPE(WaveDiffusion_Postprocessing, waveDiffusionShader, waveCenter, waveColor, waveSpeed, waveInterval, wavePower,
            waveColorPower);
    SR_TYPE(SpeedLines, camera, minSpeed, spawnDistance, margin, PositionUpdateDelay, UpdateAtRuntime, LinesSize,
            LinesColor1, LinesColor2, LinesCount, LinesStretching);
    // The list owns its passes through base-class pointers, and content picks the class of an
    // element by name. A new pass therefore needs its own entry with RendererFeature as Base, as
    // the two passes above have, besides its place in the asset.
    SR_TYPE(RendererData, rendererFeatures);
    SR_TYPE(RendererFeature);
    // The helpers have internal linkage and run from nowhere but here, so dropping one of these
    // calls silently leaves its whole group of types unregistered.
    RegisterTraps();
    RegisterBeltsAndZones();
    RegisterPropsAndMovers();
    RegisterLevelAndSetPieces();
    SR_TYPE(AIConfig, AiID, CarID, Stars, Level, DriverID, DriverOutfitID, WheelID, NeonLampID, PaintID, DelayBegin,
            AheadSecWait, SlowSpeedPercent, BehindSecOriSpeed, UpSpeedPercent, MaxSpeed);
    SR_TYPE(AiArray, aiArray);
    SR_TYPE(SO_AIConfig, aiConfigList).Base<AbsExcelSupportDatacrate>();
    SR_TYPE(MonoCanvasHeadInfo, canvas, text_rank);
    SR_TYPE(SingleColorAndOffsetInfo, material, isOpenEmissionAnim, gradient, colorChangeSpeed, minMaxSlider,
            intensitySpeed, isOpenUVAnim, offsetSpeed, emissionColorDirection, intensityDirection, pos, intensity);
    SR_TYPE(ColorAndOffsetControl, infoList);
    // This record and the next share minMaxSlider, speed, Value and isAdd and differ in their
    // target, mrArray here and material there. With no common Base, a setting meant for both has
    // to be added to both lists.
    SR_TYPE(BlinkInfo, mrArray, minMaxSlider, speed, Value, isAdd);
    SR_TYPE(MaterialBlinkInfo, material, minMaxSlider, speed, Value, isAdd);
    SR_TYPE(EmissionsBlink, list, materialList);
    // Both the start and the stop are bound, so a caller that works by name can end the effect as
    // well as begin it.
    SR_TYPE(BreathGrow, color, minBrightness, maxBrightness, rate, _autoStart, _keyword, _colorName)
        .Method("StartGlinting", &BreathGrow::StartGlinting)
        .Method("StopGlinting", &BreathGrow::StopGlinting);
    SR_TYPE(UVAnim2020, MainSpeed, ColorSpeed);
    SR_TYPE(MaterialUVAnim, Speed_U, Speed_V);
    SR_TYPE(AnimatedUVs, scrollSpeed);
    SR_TYPE(InfiniteDetailOffset, detailMaterial, speed, multiplier);
    SR_TYPE(Arrows, OffsetAxis, Speed, OffMax, OffMin, materials).Method("RandomColor", &Arrows::RandomColor);
    // Member names are case-sensitive, so color_a and Color_b must stay exactly as the class
    // declares them.
    SR_TYPE(ColorChangeTest, color_a, Color_b, material, value);
    SR_TYPE(MonoChangeMaterialColorForAnimation, targetName, isDirty, color, material);
    SR_TYPE(Particle, materials, time, count);
}
