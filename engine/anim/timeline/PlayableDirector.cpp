#include "engine/anim/timeline/PlayableDirector.h"

#include "engine/assets/Fields.h"
#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

using Enabled = detail::EnabledList<PlayableDirector>;

const bool hooked = Enabled::StepEachFrame(FramePhase::Animation, 2, [](PlayableDirector& d) {
    switch (d.timeUpdateMode) {
        case DirectorUpdateMode::GameTime: d.Advance(Time::deltaTime()); break;
        case DirectorUpdateMode::DSPClock:
        case DirectorUpdateMode::UnscaledGameTime: d.Advance(Time::unscaledDeltaTime()); break;
        case DirectorUpdateMode::Manual: break;
    }
});

}  // namespace

void PlayableDirector::Awake() {
    if (playOnAwake && playableAsset) Play();
}

void PlayableDirector::OnEnable() { Enabled::Add(this); }

void PlayableDirector::OnDisable() {
    Enabled::Remove(this);
    Stop();
}

double PlayableDirector::duration() const { return playableAsset ? playableAsset->duration() : 0.0; }

void PlayableDirector::SetGenericBinding(std::string_view streamName, Object* target) {
    for (DirectorBinding& b : bindings) {
        if (b.streamName == streamName) {
            b.target = target;
            return;
        }
    }
    bindings.push_back({std::string(streamName), Ref<Object>(target)});
}

Object* PlayableDirector::GetGenericBinding(std::string_view streamName) const {
    for (const DirectorBinding& b : bindings) {
        if (b.streamName == streamName) return b.target.get();
    }
    return nullptr;
}

void PlayableDirector::ClearGenericBinding(std::string_view streamName) {
    std::erase_if(bindings, [&](const DirectorBinding& b) { return b.streamName == streamName; });
}

bool PlayableDirector::BuildGraph() {
    Playback& p = *runtime_;
    const TimelineAsset* asset = playableAsset.get();
    if (p.graph && asset && p.builtFor == asset->GetInstanceID()) return true;
    if (p.graph) DestroyGraph(0.0f);
    if (!asset) return false;
    p.graph = std::make_unique<PlayableGraph>(*this, *gameObject());
    p.builtFor = asset->GetInstanceID();
    p.tracks.assign(asset->tracks.size(), TrackState());
    for (std::size_t i = 0; i < asset->tracks.size(); ++i) {
        if (asset->tracks[i]) asset->tracks[i]->CreatePlayables(*p.graph, *gameObject(), p.tracks[i]);
    }
    p.fresh = true;
    p.graph->Start();
    return true;
}

void PlayableDirector::DestroyGraph(float deltaTime) {
    Playback& p = *runtime_;
    std::unique_ptr<PlayableGraph> graph = std::move(p.graph);
    std::vector<TrackState> tracks = std::move(p.tracks);
    p.tracks.clear();
    // The graph's own timeline, which a later Play may have replaced.
    if (const TimelineAsset* asset = playableAsset.get(); asset && asset->GetInstanceID() == p.builtFor) {
        for (std::size_t i = 0; i < asset->tracks.size() && i < tracks.size(); ++i) {
            if (asset->tracks[i]) asset->tracks[i]->Pause(tracks[i], deltaTime);
        }
    }
    graph->Destroy();
}

void PlayableDirector::Play() {
    Playback& p = *runtime_;
    if (!BuildGraph()) {
        Log::WarningF("PlayableDirector on \"{0}\": no timeline to play", gameObject()->name);
        return;
    }
    if (p.state == PlayState::Playing) return;
    p.state = PlayState::Playing;
    p.played.Invoke(*this);
}

void PlayableDirector::Play(TimelineAsset& asset) {
    if (playableAsset.get() != &asset) {
        Stop();
        playableAsset = &asset;
    }
    Play();
}

void PlayableDirector::Pause() {
    Playback& p = *runtime_;
    if (!p.graph || p.state != PlayState::Playing) return;
    p.state = PlayState::Paused;
    const TimelineAsset* asset = playableAsset.get();
    for (std::size_t i = 0; asset && i < asset->tracks.size() && i < p.tracks.size(); ++i) {
        if (asset->tracks[i]) asset->tracks[i]->Pause(p.tracks[i], 0.0f);
    }
    p.paused.Invoke(*this);
}

void PlayableDirector::Resume() {
    if (runtime_->graph && runtime_->state == PlayState::Paused) {
        runtime_->state = PlayState::Playing;
        runtime_->played.Invoke(*this);
    }
}

void PlayableDirector::Stop() {
    Playback& p = *runtime_;
    if (!p.graph) return;
    // A hook of the graph asked: the graph goes once its evaluation is over.
    if (p.evaluating > 0) {
        p.stopRequested = true;
        return;
    }
    p.stopRequested = false;
    DestroyGraph(0.0f);
    p.state = PlayState::Paused;
    p.time = initialTime;
    p.stopped.Invoke(*this);
}

void PlayableDirector::RebuildGraph() {
    Playback& p = *runtime_;
    if (!p.graph) return;
    DestroyGraph(0.0f);
    BuildGraph();
}

void PlayableDirector::Evaluate() {
    if (BuildGraph()) EvaluateRange(runtime_->time, runtime_->time, false, false, 0.0f);
}

void PlayableDirector::EvaluateRange(double from, double to, bool includeFrom, bool advancing, float deltaTime) {
    Playback& p = *runtime_;
    const TimelineAsset* asset = playableAsset.get();
    if (!p.graph || !asset || p.builtFor != asset->GetInstanceID()) return;
    ++p.evaluating;
    for (std::size_t i = 0; i < asset->tracks.size() && i < p.tracks.size(); ++i) {
        const TrackAsset* track = asset->tracks[i].get();
        if (!track || track->muted) continue;
        TimelineFrame frame;
        frame.time = to;
        frame.previousTime = from;
        frame.includePrevious = includeFrom;
        frame.playing = p.state == PlayState::Playing;
        frame.advancing = advancing;
        frame.deltaTime = deltaTime;
        frame.binding = GetGenericBinding(track->name);
        frame.owner = gameObject();
        frame.graph = p.graph.get();
        frame.sampler = &p.sampler;
        track->Evaluate(frame, p.tracks[i]);
        if (p.stopRequested) break;
    }
    --p.evaluating;
    if (p.stopRequested && p.evaluating == 0) Stop();
}

void PlayableDirector::Advance(float deltaTime) {
    Playback& p = *runtime_;
    if (!p.graph || p.state != PlayState::Playing) return;
    const double end = duration();
    const double from = p.time;
    const bool fresh = p.fresh;
    p.fresh = false;
    p.time += deltaTime;
    if (p.time < end) {
        EvaluateRange(from, p.time, fresh, true, deltaTime);
        return;
    }
    EvaluateRange(from, end, fresh, true, deltaTime);
    if (!p.graph) return;  // stopped by a hook
    switch (extrapolationMode) {
        case DirectorWrapMode::Hold:
            p.time = end;
            break;
        case DirectorWrapMode::Loop:
            if (end > 0.0) {
                while (p.time >= end) p.time -= end;
                EvaluateRange(0.0, p.time, true, true, deltaTime);
                break;
            }
            [[fallthrough]];
        case DirectorWrapMode::None:
            Stop();
            break;
    }
}

}  // namespace engine
