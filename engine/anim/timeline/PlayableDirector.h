#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator/ClipSampler.h"
#include "engine/anim/timeline/Playable.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Ref.h"

namespace engine {

// The numbers follow the authoring tool's, so content can store them as numbers.
enum class DirectorUpdateMode { DSPClock = 0, GameTime = 1, UnscaledGameTime = 2, Manual = 3 };
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class PlayState { Paused = 0, Playing = 1 };

// A track's object, by the track's name.
struct DirectorBinding {
    std::string streamName;
    Ref<Object> target;
};

// Plays a timeline: Play builds its graph (custom clips' behaviours) and time then advances each frame in
// the animation phase, after the animators; at the end it stops (None), holds (Hold) or starts over (Loop).
// Stop destroys the graph and reports `stopped`, whether told or at the end. Deactivating the object stops
// it too. A copy made by Instantiate keeps the asset and the bindings (mapped onto the copy), not playback.
class PlayableDirector : public Component {
public:
    Ref<TimelineAsset> playableAsset;
    bool playOnAwake = false;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    double initialTime = 0.0;
    std::vector<DirectorBinding> bindings;

    void Play();
    void Play(TimelineAsset& asset);
    void Pause();
    void Resume();
    void Stop();
    // Applies the timeline at the current time at once (building the graph when there is none); a jump of
    // the time sends no signals.
    void Evaluate();
    // Builds the graph anew, keeping time and state.
    void RebuildGraph();

    PlayState state() const { return runtime_->state; }
    double time() const { return runtime_->time; }
    void SetTime(double seconds) { runtime_->time = seconds; }
    double duration() const;

    void SetGenericBinding(std::string_view streamName, Object* target);
    Object* GetGenericBinding(std::string_view streamName) const;
    void ClearGenericBinding(std::string_view streamName);

    Callbacks<PlayableDirector&>& played() { return runtime_->played; }
    Callbacks<PlayableDirector&>& paused() { return runtime_->paused; }
    Callbacks<PlayableDirector&>& stopped() { return runtime_->stopped; }

    // Moves time on by `deltaTime` while playing; the frame loop calls it by timeUpdateMode.
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playback {
        std::unique_ptr<PlayableGraph> graph;
        std::vector<TrackState> tracks;
        int builtFor = 0;  // instance id of the timeline the graph plays
        double time = 0.0;
        PlayState state = PlayState::Paused;
        bool fresh = false;  // not advanced since the graph was built: what sits at `time` is due
        int evaluating = 0;
        bool stopRequested = false;
        detail::ClipSampler sampler;
        Callbacks<PlayableDirector&> played, paused, stopped;
    };

    bool BuildGraph();
    void DestroyGraph(float deltaTime);
    void EvaluateRange(double from, double to, bool includeFrom, bool advancing, float deltaTime);

    detail::FreshOnCopy<Playback> runtime_;
};

}  // namespace engine
