/*
 * Fills the global tables through which content and clips reach the animation classes by name.
 * Property bindings tell clips how to read and write a component's fields, a JSON loader builds
 * animator controllers, and type descriptions list the members of the classes. Bindings are found
 * by exact name with no fallback to a base class, so a derived component needs its own complete
 * list. The loader's lambda is only stored here and runs later, when a controller file is loaded.
 */
#include "engine/anim/AnimModule.h"

#include <fstream>

#include "engine/anim/PropertyBindings.h"
#include "engine/anim/animator/Animation.h"
#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/animator/AnimationEvent.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorController.h"
#include "engine/anim/animator/AnimatorOverrideController.h"
#include "engine/anim/ik/FullBodyIK.h"
#include "engine/anim/skeleton/SkeletonData.h"
#include "engine/anim/skeleton/SkeletonGraphic.h"
#include "engine/anim/particles/ParticleSystem.h"
#include "engine/anim/particles/ParticleSystemModules.h"
#include "engine/anim/particles/ParticleSystemForceField.h"
#include "engine/anim/particles/ParticleSystemRenderer.h"
#include "engine/anim/particles/UIParticle.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/SignalReceiver.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/anim/timeline/TimelineTracks.h"
#include "engine/anim/timeline/TrackAsset.h"
#include "engine/anim/trails/PointTrail.h"
#include "engine/anim/trails/TrailRenderer.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/JsonText.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"

namespace engine {
namespace {

// Clips bind a graphic's colour by the concrete type on the object, as the screens' button and fade clips do.
template <class T>
void RegisterGraphicColor(std::string typeName) {
    // Color is spelled out because the member pointer belongs to Graphic, not T: deducing the type
    // would fail for a derived T, while with it given the pointer converts. The field has four
    // channels, so a clip names one as "color.a".
    PropertyBindings::Register<T>(std::move(typeName)).template Field<Color>("color", &Graphic::color);
}

// The UI properties the screens' clips animate: colours and alphas, rect positions and sizes, the active flag.
void RegisterUIBindings() {
    // One entry per concrete type: a curve bound to "Image" looks up that name alone and would not
    // find the colour under "Graphic".
    RegisterGraphicColor<Graphic>("Graphic");
    RegisterGraphicColor<Image>("Image");
    RegisterGraphicColor<RawImage>("RawImage");
    RegisterGraphicColor<Text>("Text");
    RegisterGraphicColor<RichText>("RichText");
    PropertyBindings::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // These go through accessors, so a clip's write runs the same setter as code does, once with
    // all the channels together. The value type is given explicitly because it cannot be deduced
    // from a member function passed as std::function. The three local pose properties are repeated
    // from "Transform" since a lookup under "RectTransform" sees this list only.
    PropertyBindings::Register<RectTransform>("RectTransform")
        .Property<Vector2>("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property<Vector2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property<Vector2>("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property<Vector2>("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property<Vector2>("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property<Vector3>("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property<Vector3>("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Property<Vector3>("localScale", &Transform::localScale, &Transform::SetLocalScale);
    // The object's own active flag: the curve is on the object, so it binds through the object's transform.
    PropertyBindings::Register<Transform>("GameObject")
        .Property<bool>(
            "active", [](const Transform& t) { return t.gameObject()->activeSelf(); },
            [](Transform& t, bool on) { t.gameObject()->SetActive(on); });
}

}  // namespace

void RegisterAnimModule() {
    RegisterUIBindings();
    // The same C++ type as the "GameObject" entry, but the table is keyed by name, so each keeps
    // its own fields: "active" is not found here, nor "localPosition.x" there.
    PropertyBindings::Register<Transform>("Transform")
        .Property<Vector3>("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property<Vector3>("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Property<Vector3>("localScale", &Transform::localScale, &Transform::SetLocalScale);

    // Controllers of either kind from one JSON file, told apart by its "type".
    AssetLoaders::Register<RuntimeAnimatorController>(
        "RuntimeAnimatorController", {".json"}, [](const std::filesystem::path& file, std::string_view) {
            std::ifstream in(file);
            nlohmann::json json;
            try {
                json = JsonText::Parse(in);
            } catch (const JsonTextError& e) {
                // Rethrown so that the error names the file. Only parsing is covered; an exception
                // from building the object below passes through as it is.
                throw ContentError(file.string(), "", std::string("not valid JSON: ") + e.what());
            }
            ReadContext context(file.string());
            // Owned at once, so an exception from the deferred work below frees the controller.
            // The cast is unchecked and relies on CreateObject returning an object of the type
            // asked for.
            std::unique_ptr<RuntimeAnimatorController> controller(static_cast<RuntimeAnimatorController*>(
                ObjectReader::CreateObject(typeid(RuntimeAnimatorController), json, context)));
            // Must come before the release, while the context and the controller are both still
            // held here.
            context.RunDeferred();
            return controller.release();
        });

    // Each SR_TYPE names a class and the members registered for it; a new member stays
    // unregistered until it is added to its list. Base links a class to its parent, whose members
    // are not repeated.
    SR_TYPE(Animation, clip, animations, playAutomatically, wrapMode);
    SR_TYPE(AnimationCurveBinding, path, type, propertyName, curve);
    // ComponentMethods passes the three parameters to the called method together, and the method
    // takes the one of its kind.
    SR_TYPE(AnimationEvent, time, functionName, stringParameter, floatParameter, intParameter);
    SR_TYPE(AnimationClip, name, length, wrapMode, legacy, curves, events);
    SR_TYPE(Animator, runtimeAnimatorController, speed, updateMode);
    SR_TYPE(AnimatorControllerParameter, name, type, defaultFloat, defaultInt, defaultBool);
    // The controller description nests from here: conditions sit in a transition, transitions in a
    // state, states in a layer and layers in the controller.
    SR_TYPE(AnimatorCondition, mode, parameter, threshold);
    SR_TYPE(AnimatorStateTransition, destinationState, conditions, hasExitTime, exitTime, duration, offset,
            canTransitionToSelf);
    SR_TYPE(AnimatorState, name, tag, clip, speed, transitions, behaviours);
    SR_TYPE(AnimatorControllerLayer, name, defaultWeight, defaultState, states, anyStateTransitions);
    // Both controller kinds name RuntimeAnimatorController as base, the type the loader above asks
    // for.
    SR_TYPE(AnimatorController, parameters, layers).Base<RuntimeAnimatorController>();
    SR_TYPE(AnimatorOverrideController, runtimeAnimatorController, overrides).Base<RuntimeAnimatorController>();
    SR_TYPE(IKEffector, bone, target, positionWeight, rotationWeight, position, rotation);
    SR_TYPE(IKSolverFullBody, IKPositionWeight, bodyEffector, leftHandEffector, rightHandEffector, leftFootEffector,
            rightFootEffector);
    SR_TYPE(FullBodyIK, solver);
    // Only constants are registered for these ranges: a single value or a min and max pair, picked
    // by mode, with no curve keys.
    SR_TYPE(MinMaxCurve, mode, constant, constantMin, constantMax);
    SR_TYPE(MinMaxGradient, mode, color, colorMin, colorMax);
    SR_TYPE(MainModule, duration, loop, startDelay, startLifetime, startSpeed, startSize, startColor, gravityModifier,
            simulationSpace, simulationSpeed, useUnscaledTime, playOnAwake, maxParticles);
    SR_TYPE(Burst, time, count);
    SR_TYPE(EmissionModule, enabled, rateOverTime, bursts);
    SR_TYPE(ShapeModule, enabled, shapeType, radius, angle, position, rotation, scale);
    // The particle system gathers the main, emission and shape modules described just above.
    SR_TYPE(ParticleSystem, main, emission, shape, useAutoRandomSeed, randomSeed);
    // Drawn as a Graphic, unlike ParticleSystemRenderer below, which is a Renderer.
    SR_TYPE(UIParticle, texture).Base<Graphic>();
    SR_TYPE(ParticleSystemForceField, endRange, gravity, drag);
    SR_TYPE(ParticleSystemRenderer, renderMode, velocityScale, lengthScale).Base<Renderer>();
    SR_TYPE(DirectorBinding, streamName, target);
    SR_TYPE(PlayableDirector, playableAsset, playOnAwake, timeUpdateMode, extrapolationMode, initialTime, bindings);
    SR_TYPE(PointTrail, emit, lifetime, minVertexDistance, width, color, maxPoints).Base<Renderer>();
    // A method given by name is found only if it was registered with its component's type;
    // ComponentMethods::Invoke returns false otherwise.
    SR_TYPE(SignalReaction, signal, target, method);
    SR_TYPE(SignalReceiver, reactions);
    // The skeleton data classes have their own registration function, so changes to them do not
    // belong in this list.
    RegisterSkeletonData();
    SR_TYPE(SkeletonGraphic, skeletonDataAsset, startingAnimation, startingLoop, timeScale, freeze, unscaledTime)
        .Base<Graphic>();
    // Timing shared by timeline clips is listed here once; the two derived clips add just what
    // they play.
    SR_TYPE(TimelineClip, start, duration, clipIn, timeScale, displayName);
    SR_TYPE(AnimationTrackClip, clip).Base<TimelineClip>();
    SR_TYPE(PlayableTrackClip, asset).Base<TimelineClip>();
    SR_TYPE(SignalEmitter, time, signal);
    SR_TYPE(TrackAsset, name, muted);
    SR_TYPE(AnimationTrack, clips).Base<TrackAsset>();
    SR_TYPE(ActivationTrack, clips).Base<TrackAsset>();
    SR_TYPE(PlayableTrack, clips).Base<TrackAsset>();
    // Holds markers, each with a single time, where the other tracks hold clips with a start and a
    // duration.
    SR_TYPE(SignalTrack, markers).Base<TrackAsset>();
    SR_TYPE(TimelineAsset, tracks, fixedDuration);
    SR_TYPE(TrailRenderer, time, minVertexDistance, emitting, startWidth, endWidth, startColor,
            endColor).Base<Renderer>();
}

}  // namespace engine
