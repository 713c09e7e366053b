/*
 * Stores a graph's behaviours and passes start and stop calls to them through index-based handles,
 * which stay usable when the node list grows.
 */
#include "engine/anim/timeline/Playable.h"

namespace engine {

PlayableBehaviour* Playable::GetBehaviour() const {
    return graph_ ? graph_->nodes_[index_].behaviour.get() : nullptr;
}

double Playable::GetTime() const { return graph_ ? graph_->nodes_[index_].time : 0.0; }

double Playable::GetDuration() const { return graph_ ? graph_->nodes_[index_].duration : 0.0; }

Playable PlayableGraph::Add(std::unique_ptr<PlayableBehaviour> behaviour) {
    // A null behaviour gets an invalid handle and no node, so the loops below can call every
    // node's behaviour untested.
    if (!behaviour) return {};
    nodes_.push_back({std::move(behaviour)});
    return Playable(this, static_cast<int>(nodes_.size()) - 1);
}

void PlayableGraph::Start() {
    for (std::size_t i = 0; i < nodes_.size(); ++i) nodes_[i].behaviour->OnGraphStart(Playable(this, static_cast<int>(i)));
}

// Two passes, so every behaviour has had OnGraphStop before the first OnPlayableDestroy.
void PlayableGraph::Destroy() {
    for (std::size_t i = 0; i < nodes_.size(); ++i) nodes_[i].behaviour->OnGraphStop(Playable(this, static_cast<int>(i)));
    for (std::size_t i = 0; i < nodes_.size(); ++i) nodes_[i].behaviour->OnPlayableDestroy(Playable(this, static_cast<int>(i)));
}

}  // namespace engine
