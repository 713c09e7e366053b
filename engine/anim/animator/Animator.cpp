/*
 * Runs a controller's graph as a state machine per layer and poses the objects from it. Ready
 * comes before any use of the playback data, and rebuilds it when the controller or its graph has
 * changed. Parameters are set by name and read by the transition conditions. Play, CrossFade and
 * transitions all end in SwitchTo or StartFade, which keep the enter and exit callbacks paired.
 * Advance moves the layers first, then samples their poses, then fires clip events.
 */
#include "engine/anim/animator/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

using Enabled = detail::EnabledList<Animator>;

const bool hooked = Enabled::StepEachFrame(FramePhase::Animation, 0, [](Animator& a) {
    a.Advance(a.updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
});

const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float: return "float";
        case AnimatorControllerParameterType::Int: return "int";
        case AnimatorControllerParameterType::Bool: return "bool";
        case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    return "";
}

// parameters() returns a reference, so the empty result has to outlive the call.
const std::vector<AnimatorControllerParameter> noParameters;

}  // namespace

void Animator::OnEnable() { Enabled::Add(this); }
void Animator::OnDisable() { Enabled::Remove(this); }

// Playback restarts lazily: a swapped controller is noticed by its instance id, a replaced graph
// by its pointer. Being called from getters, it can reset states and parameter values even on a
// read.
bool Animator::Ready() const {
    const RuntimeAnimatorController* controller = runtimeAnimatorController.get();
    const int id = controller ? controller->GetInstanceID() : 0;
    if (id != runtime_->controllerId || (controller ? controller->graph() : nullptr) != runtime_->graph) Restart();
    return runtime_->graph != nullptr;
}

// Drops all playback and starts from the graph's defaults. States that were playing get no
// OnStateExit, and the default states are entered later, by the first step or fade.
void Animator::Restart() const {
    Playback& rt = *runtime_;
    const RuntimeAnimatorController* controller = runtimeAnimatorController.get();
    rt.controllerId = controller ? controller->GetInstanceID() : 0;
    rt.graph = controller ? controller->graph() : nullptr;
    rt.sampler.Clear();
    rt.values.clear();
    rt.layers.clear();
    if (!rt.graph) return;
    // One value per parameter in graph order; an index found in graph->parameters is used directly
    // in rt.values.
    for (const AnimatorControllerParameter& p : rt.graph->parameters) rt.values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    const std::string& owner = gameObject() ? gameObject()->name : name;
    // Turns destination names into indices once, so the frame step compares no state names. A
    // missing state is reported here and kept as a negative index, which keeps the lists parallel
    // to the transitions; CheckTransitions skips it.
    auto resolve = [&](const AnimatorControllerLayer& layer, const AnimatorStateTransition& t) {
        const int found = layer.FindState(t.destinationState);
        if (found < 0)
            Log::ErrorF("Animator on \"{0}\": controller \"{1}\" has no state \"{2}\" in layer \"{3}\"", owner,
                        controller->name, t.destinationState, layer.name);
        return found;
    };
    for (const AnimatorControllerLayer& layer : rt.graph->layers) {
        Layer l;
        // The first layer gets full weight whatever its defaultWeight says.
        l.weight = rt.layers.empty() ? 1.0f : layer.defaultWeight;
        // With no default state named, the first one in the layer is used.
        if (!layer.states.empty()) l.current = layer.defaultState.empty() ? 0 : layer.FindState(layer.defaultState);
        if (l.current < 0 && !layer.states.empty())
            Log::ErrorF("Animator on \"{0}\": controller \"{1}\" has no default state \"{2}\"", owner, controller->name,
                        layer.defaultState);
        for (const AnimatorState& state : layer.states) {
            std::vector<int>& d = l.destinations.emplace_back();
            for (const AnimatorStateTransition& t : state.transitions) d.push_back(resolve(layer, t));
        }
        for (const AnimatorStateTransition& t : layer.anyStateTransitions) l.anyDestinations.push_back(resolve(layer, t));
        rt.layers.push_back(std::move(l));
    }
}

void Animator::Rebind() { Restart(); }

// Parameters

int Animator::ParameterIndex(std::string_view parameter, AnimatorControllerParameterType type) const {
    // Name and type must both match, so SetFloat on an int parameter changes nothing and warns.
    // Ready runs first, so the index belongs to the current graph and its values.
    if (Ready()) {
        const auto& ps = runtime_->graph->parameters;
        for (std::size_t i = 0; i < ps.size(); ++i) {
            if (ps[i].name == parameter && ps[i].type == type) return static_cast<int>(i);
        }
    }
    Log::WarningF("Animator on \"{0}\": no {1} parameter \"{2}\"", gameObject() ? gameObject()->name : name,
                  TypeName(type), parameter);
    return -1;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    if (int i = ParameterIndex(parameter, AnimatorControllerParameterType::Float); i >= 0) runtime_->values[i].f = value;
}
float Animator::GetFloat(std::string_view parameter) const {
    const int i = ParameterIndex(parameter, AnimatorControllerParameterType::Float);
    return i >= 0 ? runtime_->values[i].f : 0.0f;
}
void Animator::SetInteger(std::string_view parameter, int value) {
    if (int i = ParameterIndex(parameter, AnimatorControllerParameterType::Int); i >= 0) runtime_->values[i].i = value;
}
int Animator::GetInteger(std::string_view parameter) const {
    const int i = ParameterIndex(parameter, AnimatorControllerParameterType::Int);
    return i >= 0 ? runtime_->values[i].i : 0;
}
void Animator::SetBool(std::string_view parameter, bool value) {
    if (int i = ParameterIndex(parameter, AnimatorControllerParameterType::Bool); i >= 0) runtime_->values[i].b = value;
}
bool Animator::GetBool(std::string_view parameter) const {
    const int i = ParameterIndex(parameter, AnimatorControllerParameterType::Bool);
    return i >= 0 && runtime_->values[i].b;
}
// A trigger is stored in the same field as a bool and stays on until a transition that names it is
// taken, ResetTrigger is called or playback restarts.
void Animator::SetTrigger(std::string_view parameter) {
    if (int i = ParameterIndex(parameter, AnimatorControllerParameterType::Trigger); i >= 0) runtime_->values[i].b = true;
}
void Animator::ResetTrigger(std::string_view parameter) {
    if (int i = ParameterIndex(parameter, AnimatorControllerParameterType::Trigger); i >= 0) runtime_->values[i].b = false;
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    return Ready() ? runtime_->graph->parameters : noParameters;
}

// All conditions must hold. An empty list holds; a parameter the graph lacks makes the whole test
// fail.
bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const {
    const auto& ps = runtime_->graph->parameters;
    for (const AnimatorCondition& c : transition.conditions) {
        auto it = std::find_if(ps.begin(), ps.end(), [&](const AnimatorControllerParameter& p) { return p.name == c.parameter; });
        if (it == ps.end()) return false;
        const Value& v = runtime_->values[it - ps.begin()];
        // Ints are compared as floats because the threshold is one for both types.
        const float number = it->type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = v.b; break;
            case AnimatorConditionMode::IfNot: holds = !v.b; break;
            case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
            case AnimatorConditionMode::Less: holds = number < c.threshold; break;
            case AnimatorConditionMode::Equals: holds = number == c.threshold; break;
            case AnimatorConditionMode::NotEqual: holds = number != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Clears only the triggers named by the taken transition. Values are shared by the layers, so a
// trigger used up in layer 0 is already off when layer 1 is checked in the same step.
void Animator::ConsumeTriggers(const AnimatorStateTransition& transition) {
    const auto& ps = runtime_->graph->parameters;
    for (const AnimatorCondition& c : transition.conditions) {
        for (std::size_t i = 0; i < ps.size(); ++i) {
            if (ps[i].name == c.parameter && ps[i].type == AnimatorControllerParameterType::Trigger)
                runtime_->values[i].b = false;
        }
    }
}

// States

bool Animator::ValidLayer(int layer) const {
    // Ready has to come first: it may rebuild the layers whose count is tested here.
    if (Ready() && layer >= 0 && layer < static_cast<int>(runtime_->layers.size())) return true;
    Log::ErrorF("Animator on \"{0}\": no layer {1}", gameObject() ? gameObject()->name : name, layer);
    return false;
}

const AnimatorState& Animator::StateAt(int layer, int state) const { return runtime_->graph->layers[layer].states[state]; }

// Asks the controller for the clip instead of using the state's directly, so the controller
// decides what plays. Needs a controller and a valid state index; callers get both by way of
// Ready.
AnimationClip* Animator::ClipOf(int layer, int state) const {
    return runtimeAnimatorController->Resolve(StateAt(layer, state).clip.get());
}

float Animator::LengthOf(int layer, int state) const {
    const AnimationClip* clip = ClipOf(layer, state);
    return clip ? clip->length : 0.0f;
}

AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
    AnimatorStateInfo info;
    info.layerName = runtime_->graph->layers[layer].name;
    // A negative index means no state, as for the next state outside a fade; only the layer name
    // is filled in.
    if (state < 0) return info;
    const AnimatorState& s = StateAt(layer, state);
    const AnimationClip* clip = ClipOf(layer, state);
    info.name = s.name;
    info.tag = s.tag;
    info.length = clip ? clip->length : 0.0f;
    info.loop = clip && clip->isLooping();
    info.speed = s.speed;
    // Not wrapped to one cycle: 5 seconds into a clip of length 2 gives 2.5. A state with no clip,
    // or an empty one, stays at 0.
    info.normalizedTime = info.length > 0.0f ? static_cast<float>(time / info.length) : 0.0f;
    return info;
}

// Searches one layer, or with a negative `layer` all of them in order, taking the first match. The
// output indices are written only on success.
bool Animator::FindState(std::string_view stateName, int layer, int* layerIndex, int* stateIndex) const {
    if (!Ready()) return false;
    const auto& layers = runtime_->graph->layers;
    for (int li = 0; li < static_cast<int>(layers.size()); ++li) {
        if (layer >= 0 && li != layer) continue;
        std::string_view name = stateName;
        const std::string& ln = layers[li].name;
        // Accepts "Layer.State": with layer "Base", "Base.Run" loses five characters and becomes
        // "Run". The size test makes sure something is left after the dot.
        if (name.size() > ln.size() + 1 && name.starts_with(ln) && name[ln.size()] == '.') name.remove_prefix(ln.size() + 1);
        int found = layers[li].FindState(name);
        // The full name is tried as well, for a state whose own name begins with the layer's name
        // and a dot.
        if (found < 0 && name.size() != stateName.size()) found = layers[li].FindState(stateName);
        if (found >= 0) {
            *layerIndex = li;
            *stateIndex = found;
            return true;
        }
    }
    Log::WarningF("Animator on \"{0}\": no state \"{1}\"", gameObject() ? gameObject()->name : this->name, stateName);
    return false;
}

void Animator::Enter(int layer, int state, double time) {
    const AnimatorStateInfo info = Info(layer, state, time);
    for (const auto& behaviour : StateAt(layer, state).behaviours) behaviour->OnStateEnter(*this, info, layer);
}

void Animator::Exit(int layer, int state, double time) {
    const AnimatorStateInfo info = Info(layer, state, time);
    for (const auto& behaviour : StateAt(layer, state).behaviours) behaviour->OnStateExit(*this, info, layer);
}

// Cuts to a state at once, dropping any fade. The old indices and times are saved and the layer is
// updated before the callbacks, so a behaviour that queries the animator sees the new state.
// Cutting to C during a fade from A to B enters C, then exits A, then B.
void Animator::SwitchTo(int layer, int state, double time) {
    Layer& l = runtime_->layers[layer];
    const bool wasEntered = l.entered;
    const int old = l.current, oldNext = l.next;
    const double oldTime = l.time, oldNextTime = l.nextTime;
    l.current = state;
    l.time = time;
    l.fresh = true;
    l.next = -1;
    l.entered = true;
    // As at the end of a fade: the new state is entered before the old one is left.
    Enter(layer, state, time);
    // A default state that was never entered gets no exit call.
    if (wasEntered) {
        if (old >= 0) Exit(layer, old, oldTime);
        if (oldNext >= 0) Exit(layer, oldNext, oldNextTime);
    }
}

void Animator::StartFade(int layer, int state, double duration, double startTime) {
    // A layer holds one fade at a time. If C is asked for during a fade from A to B, that fade is
    // completed first: A exits, B becomes current and C fades in from B.
    if (runtime_->layers[layer].next >= 0) FinishFade(layer);
    // With no time to fade over or nothing to fade from, this is a plain switch. It also keeps
    // fadeDuration above zero, which the divisions by it rely on.
    if (duration <= 0.0 || runtime_->layers[layer].current < 0) {
        SwitchTo(layer, state, startTime);
        return;
    }
    Layer& l = runtime_->layers[layer];
    // A fade may be asked for before the first step has entered the default state; entering it
    // here gives its later exit a matching enter.
    if (!l.entered) {
        l.entered = true;
        Enter(layer, l.current, l.time);
    }
    l.next = state;
    l.nextTime = startTime;
    l.nextFresh = true;
    l.fadeElapsed = 0.0;
    l.fadeDuration = duration;
    Enter(layer, state, startTime);
}

// The incoming state keeps its time and pending-event flag, so it plays on without a jump. It is
// not entered here because StartFade did that when the fade began.
void Animator::FinishFade(int layer) {
    Layer& l = runtime_->layers[layer];
    const int old = l.current;
    const double oldTime = l.time;
    l.current = l.next;
    l.time = l.nextTime;
    l.fresh = l.nextFresh;
    l.next = -1;
    Exit(layer, old, oldTime);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int li = 0, state = 0;
    if (!FindState(stateName, layer, &li, &state)) return;
    const Layer& l = runtime_->layers[li];
    // Negative infinity means "don't restart": nothing happens if the state is already current
    // with no fade running, otherwise it starts from 0.
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
        if (l.current == state && l.next < 0) return;
        normalizedTime = 0.0f;
    }
    // Layer times are kept in seconds, so 0.5 of a 4 second clip becomes 2.
    SwitchTo(li, state, static_cast<double>(normalizedTime) * LengthOf(li, state));
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
    int li = 0, state = 0;
    if (FindState(stateName, layer, &li, &state)) SwitchTo(li, state, fixedTime);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int li = 0, state = 0;
    if (!FindState(stateName, layer, &li, &state)) return;
    const int current = runtime_->layers[li].current;
    // The duration is a fraction of the current state's length, the offset a fraction of the
    // destination's: 0.25 from a 4 second state fades for 1 second. A current state of length 0
    // gives a duration of 0, and so a direct switch. During a fade, the length is that of the
    // state being left.
    const double duration = current >= 0 ? normalizedTransitionDuration * LengthOf(li, current) : 0.0;
    StartFade(li, state, duration, static_cast<double>(normalizedTimeOffset) * LengthOf(li, state));
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float transitionSeconds, int layer,
                                    float fixedTimeOffset) {
    int li = 0, state = 0;
    if (FindState(stateName, layer, &li, &state)) StartFade(li, state, transitionSeconds, fixedTimeOffset);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer)) return {};
    const Layer& l = runtime_->layers[layer];
    return Info(layer, l.current, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!ValidLayer(layer)) return {};
    const Layer& l = runtime_->layers[layer];
    return Info(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const { return ValidLayer(layer) && runtime_->layers[layer].next >= 0; }

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> clips;
    if (!ValidLayer(layer)) return clips;
    const Layer& l = runtime_->layers[layer];
    // The two weights sum to 1: 0.1 seconds into a 0.4 second fade, the current clip has 0.75 and
    // the next 0.25. The layer's own weight is not included.
    const float fade = l.next >= 0 ? static_cast<float>(std::clamp(l.fadeElapsed / l.fadeDuration, 0.0, 1.0)) : 0.0f;
    if (l.current >= 0) {
        if (AnimationClip* clip = ClipOf(layer, l.current)) clips.push_back({clip, 1.0f - fade});
    }
    if (l.next >= 0) {
        if (AnimationClip* clip = ClipOf(layer, l.next)) clips.push_back({clip, fade});
    }
    return clips;
}

int Animator::layerCount() const { return Ready() ? static_cast<int>(runtime_->layers.size()) : 0; }

std::string Animator::GetLayerName(int layer) const {
    return ValidLayer(layer) ? runtime_->graph->layers[layer].name : std::string();
}

// An unknown name gives -1 without a log message, so it can be used to test for a layer.
int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!Ready()) return -1;
    const auto& layers = runtime_->graph->layers;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == layerName) return static_cast<int>(i);
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const { return ValidLayer(layer) ? runtime_->layers[layer].weight : 0.0f; }

void Animator::SetLayerWeight(int layer, float weight) {
    // The first layer always plays in full.
    if (ValidLayer(layer) && layer > 0) runtime_->layers[layer].weight = weight;
}

// The frame step

void Animator::CheckTransitions(int layer) {
    // At most one transition is taken per call: the first eligible one, with those from any state
    // tried before the current state's own. Needs a current state.
    Layer& l = runtime_->layers[layer];
    const AnimatorControllerLayer& def = runtime_->graph->layers[layer];
    const float normalized = Info(layer, l.current, l.time).normalizedTime;
    auto eligible = [&](const AnimatorStateTransition& t) {
        if (t.conditions.empty() && !t.hasExitTime) return false;  // never taken, as in the authoring tool
        // Since normalized time keeps growing over loops, an exit time of 0.9 holds from 0.9
        // onwards, in later cycles too, and not just near the end of each.
        return (!t.hasExitTime || normalized >= t.exitTime) && ConditionsHold(t);
    };
    auto take = [&](const AnimatorStateTransition& t, int destination) {
        // Triggers are cleared before StartFade because that calls OnStateEnter; a trigger set
        // there survives for a later check.
        ConsumeTriggers(t);
        StartFade(layer, destination, t.duration, static_cast<double>(t.offset) * LengthOf(layer, destination));
    };
    for (std::size_t i = 0; i < def.anyStateTransitions.size(); ++i) {
        const int destination = l.anyDestinations[i];
        const AnimatorStateTransition& t = def.anyStateTransitions[i];
        // Without the self test, a bool that stays true would restart the current state again and
        // again.
        if (destination < 0 || (destination == l.current && !t.canTransitionToSelf) || !eligible(t)) continue;
        take(t, destination);
        return;
    }
    const std::vector<AnimatorStateTransition>& own = def.states[l.current].transitions;
    for (std::size_t i = 0; i < own.size(); ++i) {
        // The destinations are indexed by state and then by transition, in the order Restart
        // resolved them.
        const int destination = l.destinations[l.current][i];
        if (destination < 0 || !eligible(own[i])) continue;
        take(own[i], destination);
        return;
    }
}

// Works in three passes: move all layers and run their callbacks, then sample the poses, then fire
// events.
void Animator::Advance(float deltaTime) {
    if (!Ready()) return;
    struct Window {
        Ref<AnimationClip> clip;
        double from, to;
        bool includeFrom;
    };
    std::vector<Window> windows;
    // The animator's speed is applied here and the state's own below: 0.1 seconds at speed 2 in a
    // state of speed 0.5 moves it by 0.1.
    const double step = static_cast<double>(deltaTime) * speed;
    for (int li = 0; li < static_cast<int>(runtime_->layers.size()); ++li) {
        Layer& l = runtime_->layers[li];
        if (l.current < 0) continue;
        if (!l.entered) {
            l.entered = true;
            Enter(li, l.current, l.time);
        }
        auto advance = [&](int state, double& time, bool& fresh) {
            const double from = time;
            time += step * StateAt(li, state).speed;
            // Only forward movement gives an event window. `fresh` makes the first window include
            // its start, so an event at the very start time isn't missed; later windows leave it
            // out, as the one before already covered it.
            if (AnimationClip* clip = ClipOf(li, state); clip && time >= from) windows.push_back({Ref<AnimationClip>(clip), from, time, fresh});
            fresh = false;
        };
        advance(l.current, l.time, l.fresh);
        if (l.next >= 0) {
            advance(l.next, l.nextTime, l.nextFresh);
            // The absolute value lets a fade finish when playing backwards. State speeds don't
            // affect it.
            l.fadeElapsed += std::abs(step);
            // Transitions are not checked during a fade, nor in the step that ends it; the new
            // current state gets its first check in the next step.
            if (l.fadeElapsed >= l.fadeDuration) FinishFade(li);
        } else {
            CheckTransitions(li);
        }
        // The state's description (three names copied) only for a state with behaviours to hear it.
        if (l.current >= 0 && !StateAt(li, l.current).behaviours.empty()) {
            const AnimatorStateInfo info = Info(li, l.current, l.time);
            // During a fade only the current state is updated; the incoming one has to wait until
            // it becomes current.
            for (const auto& behaviour : StateAt(li, l.current).behaviours) behaviour->OnStateUpdate(*this, info, li);
        }
    }
    for (int li = 0; li < static_cast<int>(runtime_->layers.size()); ++li) {
        const Layer& l = runtime_->layers[li];
        if (l.current < 0) continue;
        const float fade = l.next >= 0 ? static_cast<float>(std::clamp(l.fadeElapsed / l.fadeDuration, 0.0, 1.0)) : 0.0f;
        auto sample = [&](int state, double time, float weight) {
            if (const AnimationClip* clip = ClipOf(li, state)) {
                // Clips that don't loop are clamped, so a state left running past its end holds
                // the last frame.
                const WrapMode wrap = clip->isLooping() ? clip->wrapMode : WrapMode::ClampForever;
                runtime_->sampler.Sample(*clip, *gameObject(), detail::ClipSampler::ClipTime(clip->length, time, wrap),
                                         weight * l.weight);
            }
        };
        sample(l.current, l.time, 1.0f - fade);
        if (l.next >= 0) sample(l.next, l.nextTime, fade);
        // Applied once per layer, after both sides of a fade have been sampled, and in layer
        // order.
        runtime_->sampler.Apply();
    }
    // Handlers run once the poses are done and work from local windows, so they may change states
    // freely. Layer weight plays no part: a clip in a layer of weight 0 still fires its events.
    for (const Window& w : windows) {
        if (const AnimationClip* clip = w.clip.get())
            detail::ClipSampler::FireEvents(*clip, w.from, w.to, w.includeFrom, clip->isLooping(), *gameObject());
    }
}

}  // namespace engine
