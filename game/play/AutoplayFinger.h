#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/play/VirtualFinger.h"

class AbsTrapBase;
class AbsViewBase;

// The --autoplay player: a finger that holds the race touch pad whenever a screen offers it (so the home
// screen's press starts each race), drags toward the middle of the road and taps the race screen's NOS
// button while NOS is owned and the road ahead is clear; between races it taps on through the boss screens (the result screen goes on
// by itself).
class AutoplayFinger : public engine::Component {
public:
    // Puts the player on a scene object of its own that outlives scene loads.
    static void Install();

    void Update() override;

private:
    // Metres ahead within which a trap on the road holds a boost back.
    static constexpr float LookAhead = 45;

    // Where across the road to aim: the middle, where the route's jumps land and its ramps start.
    float TargetRatio() const;
    bool TrapAhead();
    void FindTraps();
    void UseNos();
    void GoOn();

    // Seconds (unscaled) a screen is on top before its buttons are tapped: as long as a player takes to
    // see it, and past its get-in animation, before which a screen has not set its buttons up.
    static constexpr float ReadTime = 1.0f;

    VirtualFinger finger_{SourceId};
    engine::Ref<engine::GameObject> trapsOf_;  // the level the trap list is of
    std::vector<engine::Ref<AbsTrapBase>> traps_;
    const AbsViewBase* shown_ = nullptr;
    float shownSince_ = 0;
    static constexpr std::int64_t SourceId = 0x5a17;
};
