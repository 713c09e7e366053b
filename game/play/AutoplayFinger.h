#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/play/VirtualFinger.h"

class AbsTrapBase;
class AbsViewBase;
class LevelProgressNode;

// The --autoplay player: a finger that holds the race touch pad whenever a screen offers it (so the home
// screen's press starts each race), drags toward the middle of the road or round the traps standing ahead,
// lets go before a bar turning over the road until it can be passed, and taps the race screen's NOS button
// while NOS is owned and the road ahead is clear; between races it taps on through the boss screens (the
// result screen goes on by itself).
class AutoplayFinger : public engine::Component {
public:
    // Puts the player on a scene object of its own that outlives scene loads.
    static void Install();

    void Update() override;

private:
    // Metres ahead within which a trap on the road holds a boost back.
    static constexpr float LookAhead = 45;
    // Metres ahead within which the finger steers round a trap: time enough to cross the road at speed.
    static constexpr float DodgeAhead = 70;
    static constexpr float RiderHeight = 2.5f;  // metres over the road
    static constexpr float EdgeMargin = 1;      // metres kept from the road's edges
    static constexpr float JumpRunUp = 120;     // metres before a jump held in the middle
    // Half the widest and longest vehicle's body, metres, with a little room.
    static constexpr float VehicleHalfWidth = 1.1f, VehicleHalfLength = 2.4f;
    static constexpr float RestartSpeed = 10;  // m/s, the least speed a wait for a turning bar reckons with
    static constexpr float BarForesight = 2;   // seconds before a turning bar's circle the finger looks
    static constexpr int BarSamples = 8;       // points along each half of a bar

    // A stretch across the road (metres from the route's line, right positive).
    struct Span {
        float from, to;
    };
    // Where across the road to aim: the middle, where the route's jumps land and its ramps start, unless a
    // trap stands ahead; then the middle of the widest way past it.
    float TargetRatio();
    // What the traps standing on the road within `ahead` metres cover across it, as they stand now.
    std::vector<Span> TrapsAhead(float ahead);
    // Whether a bar turning flat over the road ahead would meet the vehicle, going on across the road where it
    // is at its speed now, while it passes the bar's circle: then the finger lets go, and the vehicle brakes,
    // until the bar can be passed.
    bool BarInTheWay();
    // The route node the player is on and the one after it (none past the last), or none off the route.
    struct NodesHere {
        const LevelProgressNode* here = nullptr;
        const LevelProgressNode* next = nullptr;
    };
    static NodesHere RouteHere();
    static bool NearJump();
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
