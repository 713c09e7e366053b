#include "engine/anim/timeline/TimelineTracks.h"

#include <algorithm>

#include "engine/anim/animator/ClipSampler.h"
#include "engine/anim/timeline/SignalReceiver.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

template <class Clip>
double EndOf(const std::vector<Clip>& clips) {
    double end = 0.0;
    for (const Clip& c : clips) end = std::max(end, c.end());
    return end;
}

}  // namespace

double AnimationTrack::duration() const { return EndOf(clips); }

void AnimationTrack::Evaluate(const TimelineFrame& frame, TrackState&) const {
    GameObject* target = detail::BoundObject(frame.binding);
    if (!target) return;
    // The last clip under the playhead; a clip's end frame holds at its end.
    const AnimationTrackClip* playing = nullptr;
    for (const AnimationTrackClip& c : clips) {
        if (frame.time >= c.start && frame.time <= c.end() && c.clip) playing = &c;
    }
    if (!playing) return;
    const AnimationClip& clip = *playing->clip;
    const WrapMode wrap = clip.isLooping() ? clip.wrapMode : WrapMode::ClampForever;
    frame.sampler->Sample(clip, *target, detail::ClipSampler::ClipTime(clip.length, playing->LocalTime(frame.time), wrap),
                          1.0f);
    frame.sampler->Apply();
}

double ActivationTrack::duration() const { return EndOf(clips); }

void ActivationTrack::Evaluate(const TimelineFrame& frame, TrackState&) const {
    GameObject* target = detail::BoundObject(frame.binding);
    if (!target) return;
    const bool inside = std::any_of(clips.begin(), clips.end(), [&](const TimelineClip& c) { return c.Contains(frame.time); });
    if (target->activeSelf() != inside) target->SetActive(inside);
}

double PlayableTrack::duration() const { return EndOf(clips); }

void PlayableTrack::CreatePlayables(PlayableGraph& graph, GameObject& owner, TrackState& state) const {
    for (const PlayableTrackClip& c : clips) {
        Playable p = c.asset ? c.asset->CreatePlayable(graph, owner) : Playable();
        if (p.IsValid()) graph.NodeOf(p).duration = c.duration;
        state.playables.push_back(p);
        state.active.push_back(false);
    }
}

void PlayableTrack::Evaluate(const TimelineFrame& frame, TrackState& state) const {
    const FrameData data{frame.deltaTime, 1.0f};
    for (std::size_t i = 0; i < clips.size() && i < state.playables.size(); ++i) {
        const Playable p = state.playables[i];
        if (!p.IsValid()) continue;
        const TimelineClip& c = clips[i];
        const bool inside = c.Contains(frame.time);
        p.GetGraph()->NodeOf(p).time = std::clamp(c.LocalTime(frame.time), c.clipIn, c.clipIn + c.duration * c.timeScale);
        if (frame.playing && inside != state.active[i]) {
            state.active[i] = inside;
            if (inside) {
                p.GetBehaviour()->OnBehaviourPlay(p, data);
            } else {
                p.GetBehaviour()->OnBehaviourPause(p, data);
            }
        }
        if (inside) p.GetBehaviour()->ProcessFrame(p, data, frame.binding);
    }
}

void PlayableTrack::Pause(TrackState& state, float deltaTime) const {
    const FrameData data{deltaTime, 1.0f};
    for (std::size_t i = 0; i < state.playables.size(); ++i) {
        if (!state.active[i]) continue;
        state.active[i] = false;
        const Playable p = state.playables[i];
        p.GetBehaviour()->OnBehaviourPause(p, data);
    }
}

double SignalTrack::duration() const {
    double end = 0.0;
    for (const SignalEmitter& m : markers) end = std::max(end, m.time);
    return end;
}

void SignalTrack::Evaluate(const TimelineFrame& frame, TrackState&) const {
    if (!frame.advancing) return;
    GameObject* target = frame.binding ? detail::BoundObject(frame.binding) : frame.owner;
    if (!target) return;
    std::vector<const SignalEmitter*> due;
    for (const SignalEmitter& m : markers) {
        const bool after = m.time > frame.previousTime || (frame.includePrevious && m.time == frame.previousTime);
        if (after && m.time <= frame.time) due.push_back(&m);
    }
    std::stable_sort(due.begin(), due.end(), [](const SignalEmitter* a, const SignalEmitter* b) { return a->time < b->time; });
    const Ref<GameObject> alive(target);
    for (const SignalEmitter* m : due) {
        if (!alive) return;
        for (SignalReceiver* receiver : target->GetComponents<SignalReceiver>()) receiver->OnNotify(m->signal);
    }
}

}  // namespace engine
