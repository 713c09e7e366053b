#pragma once

#include <cstdint>

#include "engine/anim/animator/Animation.h"
#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A volume that plays a clip on its target, or else a timeline, the first time the player drives in.
class MonoSpecialArea : public engine::Component {
public:
    engine::Ref<engine::Transform> targetParent;
    engine::Ref<engine::AnimationClip> animationClip;
    engine::Ref<engine::PlayableDirector> director;
    engine::Ref<engine::TimelineAsset> timelineAsset;
    std::int32_t ID = 0;

    int EnterCount() const { return enterCount; }
    void OnTriggerEnter(engine::Collider& other) override;
    void PlayTimeline();
    void PauseTimeline();
    void StopTimeline();

private:
    std::int32_t enterCount = 0;
    engine::Ref<engine::Animation> animation;
};
