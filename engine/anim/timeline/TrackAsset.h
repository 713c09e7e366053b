#pragma once

#include <string>
#include <vector>

#include "engine/anim/timeline/Playable.h"

namespace engine {

class GameObject;
class Object;

namespace detail {
class ClipSampler;
}

// A stretch of a track: from `start` for `duration` seconds of the timeline; `clipIn` seconds into what it
// plays, at `timeScale`.
struct TimelineClip {
    double start = 0.0;
    double duration = 0.0;
    double clipIn = 0.0;
    double timeScale = 1.0;
    std::string displayName;

    double end() const { return start + duration; }
    bool Contains(double time) const { return time >= start && time < end(); }
    // Seconds into what the clip plays at timeline time `time`.
    double LocalTime(double time) const { return (time - start) * timeScale + clipIn; }
};

// One evaluation of a timeline, as a track sees it.
struct TimelineFrame {
    double time = 0.0;
    double previousTime = 0.0;
    bool includePrevious = false;  // playback starts at previousTime: what sits there is due too
    bool playing = false;          // the director plays (not only evaluated)
    bool advancing = false;        // playback moved time on from previousTime (not a jump)
    float deltaTime = 0.0f;
    Object* binding = nullptr;     // what the director binds the track to
    GameObject* owner = nullptr;   // the director's object
    PlayableGraph* graph = nullptr;
    detail::ClipSampler* sampler = nullptr;
};

// A director's per-track playback state.
struct TrackState {
    std::vector<Playable> playables;
    std::vector<bool> active;
};

// A track of a timeline; its name is the stream a director binds an object to.
class TrackAsset {
public:
    virtual ~TrackAsset() = default;

    std::string name;
    bool muted = false;

    // Where its last clip or marker ends.
    virtual double duration() const = 0;
    virtual void CreatePlayables(PlayableGraph& graph, GameObject& owner, TrackState& state) const;
    virtual void Evaluate(const TimelineFrame& frame, TrackState& state) const = 0;
    // Playback pauses or stops.
    virtual void Pause(TrackState& state, float deltaTime) const;
};

}  // namespace engine

namespace engine::detail {
// The game object a binding stands for: itself, or a component's object; null otherwise.
GameObject* BoundObject(Object* binding);
}  // namespace engine::detail
