/*
 * Turns a timeline clip's life into count-down events, and the asset creates the behaviour that
 * sends them.
 */
#include "game/race/timeline/MyTimeLineEventSender.h"

#include "engine/core/Log.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"

void MyTimeLineEventSenderBehaviour::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
    EventCenter::SendEvent(this, EventCode::Game_BeginCountDown);
}

// Tied to destruction rather than to a pause, so tearing the graph down early also sends the
// finish.
void MyTimeLineEventSenderBehaviour::OnPlayableDestroy(engine::Playable) {
    EventCenter::SendEvent(this, EventCode::Game_CountDownFinish);
}

engine::Playable MyTimeLineEventSender::CreatePlayable(engine::PlayableGraph& graph, engine::GameObject&) {
    return engine::ScriptPlayable<MyTimeLineEventSenderBehaviour>::Create(graph);
}

void TestPlayableTrack::OnBehaviourPlay(engine::Playable, const engine::FrameData&) { engine::Log::Info("hello"); }
