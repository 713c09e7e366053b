#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Scene-start settings: the screen never sleeps, 60 frames per second, and the object outlives scene loads.
class GameManager_2 : public engine::Component {
public:
    static inline engine::Ref<GameManager_2> MonoInstance;

    void Start() override;
};
