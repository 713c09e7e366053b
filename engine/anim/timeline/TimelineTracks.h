#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/timeline/TrackAsset.h"
#include "engine/core/Ref.h"

namespace engine {

// Plays clips on the bound Animator's object (or a bound game object); it is evaluated after the
// animators, so it has the last word on what both animate.
struct AnimationTrackClip : TimelineClip {
    Ref<AnimationClip> clip;
};

class AnimationTrack : public TrackAsset {
public:
    std::vector<AnimationTrackClip> clips;

    double duration() const override;
    void Evaluate(const TimelineFrame& frame, TrackState& state) const override;
};

// The bound object is active while the playhead is inside one of the clips.
class ActivationTrack : public TrackAsset {
public:
    std::vector<TimelineClip> clips;

    double duration() const override;
    void Evaluate(const TimelineFrame& frame, TrackState& state) const override;
};

// Custom clips: each clip's asset makes the behaviour that plays it.
struct PlayableTrackClip : TimelineClip {
    std::unique_ptr<PlayableAsset> asset;
};

class PlayableTrack : public TrackAsset {
public:
    std::vector<PlayableTrackClip> clips;

    double duration() const override;
    void CreatePlayables(PlayableGraph& graph, GameObject& owner, TrackState& state) const override;
    void Evaluate(const TimelineFrame& frame, TrackState& state) const override;
    void Pause(TrackState& state, float deltaTime) const override;
};

// A named signal at a time of the timeline.
struct SignalEmitter {
    double time = 0.0;
    std::string signal;
};

// Sends its signals to the SignalReceivers of the bound object (the director's own without a binding) as
// playback passes them; a jump of the time sends none.
class SignalTrack : public TrackAsset {
public:
    std::vector<SignalEmitter> markers;

    double duration() const override;
    void Evaluate(const TimelineFrame& frame, TrackState& state) const override;
};

}  // namespace engine
