#include "engine/anim/timeline/TrackAsset.h"

#include "engine/core/GameObject.h"

namespace engine {

void TrackAsset::CreatePlayables(PlayableGraph&, GameObject&, TrackState&) const {}

void TrackAsset::Pause(TrackState&, float) const {}

GameObject* detail::BoundObject(Object* binding) {
    if (auto* object = dynamic_cast<GameObject*>(binding)) return object;
    if (auto* component = dynamic_cast<Component*>(binding)) return component->gameObject();
    return nullptr;
}

}  // namespace engine
