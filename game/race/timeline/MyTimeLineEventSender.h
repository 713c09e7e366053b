#pragma once

#include "engine/anim/timeline/Playable.h"

// A timeline clip whose start and end announce a staged count-down on the event hub.
class MyTimeLineEventSenderBehaviour : public engine::PlayableBehaviour {
public:
    void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override;
    void OnPlayableDestroy(engine::Playable) override;
};

class MyTimeLineEventSender : public engine::PlayableAsset {
public:
    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
};

// A clip that says hello in the log when it starts: a probe for timeline set-ups.
class TestPlayableTrack : public engine::PlayableBehaviour {
public:
    void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override;
};
