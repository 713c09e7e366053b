#pragma once

#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Object;
class PlayableDirector;
class PlayableGraph;
class PlayableBehaviour;

// What a behaviour is told about the frame it is played in.
struct FrameData {
    float deltaTime = 0.0f;
    float weight = 1.0f;
};

// A handle to one behaviour of a director's graph, valid while the graph lives (from the director's Play
// until its Stop).
class Playable {
public:
    Playable() = default;

    bool IsValid() const { return graph_ != nullptr; }
    PlayableBehaviour* GetBehaviour() const;
    template <class T>
    T* GetBehaviour() const {
        return dynamic_cast<T*>(GetBehaviour());
    }
    // Seconds into its clip (the clip's start offset included), and the clip's length.
    double GetTime() const;
    double GetDuration() const;
    PlayableGraph* GetGraph() const { return graph_; }

private:
    friend class PlayableGraph;
    Playable(PlayableGraph* graph, int index) : graph_(graph), index_(index) {}

    PlayableGraph* graph_ = nullptr;
    int index_ = -1;
};

// Code run by a custom timeline clip, created by its asset when the director builds its graph:
// OnGraphStart when the director starts, OnBehaviourPlay when playback enters the clip, ProcessFrame each
// evaluation inside it, OnBehaviourPause when playback leaves it or pauses, OnGraphStop and OnPlayableDestroy
// when the director stops (at the end of the timeline, or told).
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void OnGraphStart(Playable) {}
    virtual void OnGraphStop(Playable) {}
    virtual void OnBehaviourPlay(Playable, const FrameData&) {}
    virtual void OnBehaviourPause(Playable, const FrameData&) {}
    // `playerData` is what the clip's track is bound to (may be null).
    virtual void ProcessFrame(Playable, const FrameData&, Object* /*playerData*/) {}
    virtual void OnPlayableDestroy(Playable) {}
};

// The behaviours a director plays for its timeline.
class PlayableGraph {
public:
    PlayableGraph(PlayableDirector& director, GameObject& owner) : director_(&director), owner_(&owner) {}
    PlayableGraph(const PlayableGraph&) = delete;
    PlayableGraph& operator=(const PlayableGraph&) = delete;

    Playable Add(std::unique_ptr<PlayableBehaviour> behaviour);
    PlayableDirector& director() const { return *director_; }
    GameObject& owner() const { return *owner_; }

    // Runs OnGraphStart on every behaviour.
    void Start();
    // Runs OnGraphStop, then OnPlayableDestroy, on every behaviour.
    void Destroy();

private:
    friend class Playable;
    friend class PlayableTrack;
    struct Node {
        std::unique_ptr<PlayableBehaviour> behaviour;
        double time = 0.0;
        double duration = 0.0;
    };
    Node& NodeOf(const Playable& p) { return nodes_[p.index_]; }

    PlayableDirector* director_;
    GameObject* owner_;
    std::vector<Node> nodes_;
};

// Makes the behaviour of a custom clip: `return ScriptPlayable<MyBehaviour>::Create(graph);`
template <class T>
class ScriptPlayable {
public:
    static Playable Create(PlayableGraph& graph) { return graph.Add(std::make_unique<T>()); }
};

// The asset of a custom timeline clip: registered with SR_TYPE(MyClip, ...).Base<engine::PlayableAsset>()
// and named in content by its type.
class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;
    virtual Playable CreatePlayable(PlayableGraph& graph, GameObject& owner) = 0;
};

}  // namespace engine
