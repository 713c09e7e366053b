#pragma once

#include <vector>

#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Plays a staged shot: its own timeline with its own camera on top, and a jump ahead to a set time.
class MonoTimeLineStagenode : public engine::Component {
public:
    engine::Ref<engine::PlayableDirector> director;
    double SkipTime = 4;

    void BeginPlay();
    void Skip();
};
