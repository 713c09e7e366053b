/*
 * Plays clips through a list of named states, which is built from the authored fields the first
 * time a method needs it. Play enables one state and turns the others off. Advance then moves the
 * enabled states' times, hands the weighted samples to the shared sampler and fires the events
 * last. A state's time, enabled and fresh_ fields carry playback from one step to the next.
 */
#include "engine/anim/animator/Animation.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

using Enabled = detail::EnabledList<Animation>;

const bool hooked = Enabled::StepEachFrame(FramePhase::Animation, 1, [](Animation& a) { a.Advance(Time::deltaTime()); });

}  // namespace

Animation::Animation(const Animation& other)
    : Component(other),
      clip(other.clip),
      animations(other.animations),
      playAutomatically(other.playAutomatically),
      wrapMode(other.wrapMode),
      statesMade_(other.statesMade_) {
    // Each state is rebuilt field by field, leaving time, enabled and fresh_ at their defaults, so
    // the copy has the same clips and settings but is stopped.
    for (const auto& s : other.states_) {
        auto copy = std::make_unique<AnimationState>();
        copy->name = s->name;
        copy->clip = s->clip;
        copy->speed = s->speed;
        copy->weight = s->weight;
        copy->wrapMode = s->wrapMode;
        states_.push_back(std::move(copy));
    }
}

void Animation::OnEnable() {
    Enabled::Add(this);
    // Disabling leaves the states as they are, so a default clip that was halfway through goes on
    // from its old time here instead of restarting.
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() { Enabled::Remove(this); }

void Animation::EnsureStates() {
    if (statesMade_) return;
    // Set before the loop because AddClip calls EnsureStates itself and would otherwise recurse
    // without end.
    statesMade_ = true;
    for (const Ref<AnimationClip>& c : animations) {
        // The Find check makes the first of two clips with the same name win; AddClip alone would
        // let the later one replace it.
        if (c && !Find(c->name)) AddClip(c.get(), c->name);
    }
    if (clip && !Find(clip->name)) AddClip(clip.get(), clip->name);
}

AnimationState* Animation::Find(std::string_view clipName) const {
    for (const auto& s : states_) {
        if (s->name == clipName) return s.get();
    }
    return nullptr;
}

void Animation::AddClip(AnimationClip* added, std::string newName) {
    EnsureStates();
    if (!added) {
        Log::ErrorF("Animation on \"{0}\": no clip to add as \"{1}\"", gameObject() ? gameObject()->name : name, newName);
        return;
    }
    // The state object is kept, so pointers to it stay valid and its time, speed and enabled flag
    // carry over to the new clip.
    if (AnimationState* existing = Find(newName)) {
        existing->clip = added;
        return;
    }
    auto state = std::make_unique<AnimationState>();
    state->name = std::move(newName);
    state->clip = added;
    states_.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view clipName) {
    EnsureStates();
    std::erase_if(states_, [&](const auto& s) { return s->name == clipName; });
}

void Animation::RemoveClip(const AnimationClip* removed) {
    EnsureStates();
    std::erase_if(states_, [&](const auto& s) { return s->clip.get() == removed; });
}

int Animation::GetClipCount() {
    EnsureStates();
    return static_cast<int>(states_.size());
}

AnimationState* Animation::operator[](std::string_view clipName) {
    EnsureStates();
    return Find(clipName);
}

std::vector<AnimationState*> Animation::states() {
    EnsureStates();
    std::vector<AnimationState*> all;
    for (const auto& s : states_) all.push_back(s.get());
    return all;
}

bool Animation::Play() {
    EnsureStates();
    if (!clip) return false;
    AnimationState* state = Find(clip->name);
    // The name alone is not enough, since AddClip may have put another clip under it. The default
    // clip is then looked for under any name, and added under its own only if no state has it,
    // which also brings it back after RemoveClip.
    if (!state || state->clip.get() != clip.get()) {
        auto it = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s->clip.get() == clip.get(); });
        if (it != states_.end()) {
            state = it->get();
        } else {
            AddClip(clip.get(), clip->name);
            state = Find(clip->name);
        }
    }
    return Play(state->name);
}

bool Animation::Play(std::string_view clipName) {
    EnsureStates();
    AnimationState* state = Find(clipName);
    if (!state) {
        Log::WarningF("Animation on \"{0}\": no clip \"{1}\" to play", gameObject() ? gameObject()->name : name, clipName);
        return false;
    }
    for (const auto& s : states_) {
        if (s.get() != state) {
            s->enabled = false;
            s->time = 0.0f;
        }
    }
    // Only a stopped state starts from zero with its events at time 0 due; one already playing
    // keeps its time and just gets full weight back.
    if (!state->enabled) {
        state->enabled = true;
        state->time = 0.0f;
        state->fresh_ = true;
    }
    state->weight = 1.0f;
    return true;
}

// The states need not be built first: ones that don't exist yet can't be playing.
void Animation::Stop() {
    for (const auto& s : states_) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

void Animation::Stop(std::string_view clipName) {
    if (AnimationState* s = Find(clipName)) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

void Animation::Rewind() {
    for (const auto& s : states_) {
        s->time = 0.0f;
        // Makes events at time 0 due again for a clip that is still playing, since enabled is left
        // alone.
        s->fresh_ = true;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled && s->clip; });
}

bool Animation::IsPlaying(std::string_view clipName) const {
    const AnimationState* s = Find(clipName);
    return s && s->enabled && s->clip;
}

// The most specific setting wins: with Default on the state, Loop on the clip and Once on the
// component, the result is Loop.
WrapMode Animation::WrapOf(const AnimationState& state) const {
    if (state.wrapMode != WrapMode::Default) return state.wrapMode;
    if (state.clip && state.clip->wrapMode != WrapMode::Default) return state.clip->wrapMode;
    return wrapMode != WrapMode::Default ? wrapMode : WrapMode::Once;
}

// `times` runs parallel to states_, with an entry even for stopped states, so that the index
// matches. It is passed separately because Advance samples a finished clip at its end while the
// state's own time may be past it.
void Animation::SampleStates(const std::vector<float>& times) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const AnimationState& s = *states_[i];
        if (!s.enabled || !s.clip) continue;
        sampler_.Sample(*s.clip, *gameObject(), detail::ClipSampler::ClipTime(s.length(), times[i], WrapOf(s)), s.weight);
    }
    sampler_.Apply();
}

void Animation::Sample() {
    EnsureStates();
    std::vector<float> times;
    for (const auto& s : states_) times.push_back(s->time);
    SampleStates(times);
}

void Animation::Advance(float deltaTime) {
    EnsureStates();
    struct Window {
        Ref<AnimationClip> clip;
        double from, to;
        bool includeFrom, loop;
    };
    std::vector<Window> windows;
    std::vector<float> times;
    std::vector<AnimationState*> ended;
    for (const auto& s : states_) {
        times.push_back(s->time);
        if (!s->enabled || !s->clip) continue;
        const WrapMode wrap = WrapOf(*s);
        const bool once = wrap == WrapMode::Once || wrap == WrapMode::Default;
        const float from = s->time;
        s->time += deltaTime * s->speed;
        // With length 2, time 1.9 and a step of 0.2, the time becomes 2.1, so the clip ends: it is
        // sampled at 2 and its event window is 1.9 to 2. Played backwards, a Once clip doesn't end
        // here by dropping below 0.
        const bool end = once && s->time >= s->length();
        const float to = end ? s->length() : s->time;
        // No window when time ran backwards, so reverse play fires no events.
        if (to >= from) windows.push_back({s->clip, from, to, s->fresh_, wrap == WrapMode::Loop || wrap == WrapMode::PingPong});
        s->fresh_ = false;
        times.back() = to;
        if (end) ended.push_back(s.get());
    }
    // A clip that played once ends on its last frame and rewinds.
    SampleStates(times);
    // Done after sampling, which skips states that aren't enabled and would lose the last frame.
    for (AnimationState* s : ended) {
        s->enabled = false;
        s->time = 0.0f;
    }
    // Events come last, from local copies, so a handler may play, add or remove clips without
    // disturbing a loop over states_.
    for (const Window& w : windows) {
        if (const AnimationClip* c = w.clip.get()) detail::ClipSampler::FireEvents(*c, w.from, w.to, w.includeFrom, w.loop, *gameObject());
    }
}

}  // namespace engine
