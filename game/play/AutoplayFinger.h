#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/play/VirtualFinger.h"

class AbsTrapBase;
class AbsViewBase;
class LevelProgressNode;
class MonoSelfRotateTrap;
class MonoSpeedBelt;
class BikeControl;

// The --autoplay player: a finger that holds the race touch pad whenever a screen offers it (so the home
// screen's press starts each race), drags toward the middle of the road or round the traps standing ahead (a
// roller where it will be when the vehicle gets there), lets go before a bar turning over the road, or a roller
// it cannot steer round in time, until it can be passed, and taps the race screen's NOS button while NOS is
// owned and the road ahead is clear; between races it taps on through the boss screens (the result screen goes
// on by itself).
class AutoplayFinger : public engine::Component {
public:
    // Puts the player on a scene object of its own that outlives scene loads.
    static void Install();

    void Update() override;

    // A trap's collider where it stands on the route: the route's line and axes there, what it covers across
    // the road is taken against them, however the road bends on the way.
    struct PlacedCollider {
        engine::Ref<AbsTrapBase> trap;
        engine::Ref<engine::Collider> collider;
        float along = 0;  // metres from the route's start
        engine::Vector3 origin, right, up;
        engine::Vector2 road;  // the road's left and right edges there
    };
    // A stretch across the road (metres from the route's line, right positive) that a trap covers, the seconds
    // until the vehicle is there and those it takes to pass; a roller (`placed`) covers it only then.
    struct Span {
        float from, to;
        float in = 0, passing = 0;
        const PlacedCollider* placed = nullptr;
    };
    // Once up for a roller, the finger waits until the roller will be by at the speed the vehicle goes on at:
    // whether the vehicle, `x` across the road, meets what `span` covers at `speed` m/s, or a roller's at
    // `goOn` m/s once it is that fast.
    static bool InTheWay(const Span& span, float x, float speed, float goOn);
    // The m/s the vehicle is soon back at once the finger is down again: a belt under it pushes it up to the
    // belt's speed at once (with the finger up it pushes nothing), else its speed now.
    float GoOnSpeed(const BikeControl& control, float speed);

private:
    // Metres ahead within which a trap on the road holds a boost back.
    static constexpr float LookAhead = 45;
    // The finger steers round a trap this far ahead: seconds at the speed now, time enough to cross the road
    // before it at racing speed (60 m/s), and at least so many metres.
    static constexpr float DodgeSeconds = 1.8f, DodgeAtLeast = 70;
    static constexpr float RiderHeight = 2.5f;  // metres over the road
    static constexpr float EdgeMargin = 1;      // metres kept from the road's edges
    static constexpr float JumpRunUp = 120;     // metres before a jump held in the middle
    static constexpr float OnRoadAtMost = 15;   // metres from the route's line a trap of the road stands at most
    // Half the widest and longest vehicle's body, metres, with a little room.
    static constexpr float VehicleHalfWidth = 1.1f, VehicleHalfLength = 2.4f;
    // Metres kept between the vehicle and a trap it passes: the vehicle settles within half a metre of where
    // the finger points.
    static constexpr float PassMargin = 0.5f;
    // m/s, the least speed the finger reckons with: from a standstill the vehicle is soon this fast again.
    static constexpr float RestartSpeed = 10;
    static constexpr float BarForesight = 2;   // seconds before a turning bar's circle the finger looks
    static constexpr int BarSamples = 8;       // points along each half of a bar
    // Seconds either side of the reckoned passage that a moving trap is kept clear of: the speed changes
    // on the way.
    static constexpr float PassageSlack = 0.15f;
    static constexpr float PassageStep = 0.05f;  // seconds between the places of a moving trap looked at
    // m/s across the road the vehicle is reckoned to make at racing speed; in a half pipe it makes none.
    static constexpr float CrossSpeed = 3;
    // m/s² the vehicle slows by with the finger up, braking on all its wheels (it makes some 30).
    static constexpr float BrakeDeceleration = 25;
    static constexpr float BrakeWaitAtMost = 3;  // seconds a vehicle braking to a stop waits for a roller

    // How far across the road a trap's collider reaches round its centre, however it turns.
    static float Reach(const engine::Bounds& bounds);
    // What a trap's collider covers across the road from `from` to `to` seconds on: a roller runs on meanwhile.
    static Span Covered(const PlacedCollider& placed, const engine::Bounds& bounds, float from, float to);
    // Whether the vehicle, staying `x` across the road and braking now for a while, gets to the roller of
    // `span` once it has gone by.
    static bool BrakingClears(const Span& span, float x, float speed);
    // Where across the road to aim: the middle, where the route's jumps land and its ramps start, unless a
    // trap stands ahead; then the nearest way past it that the vehicle fits through, as it will be when the
    // vehicle gets there, else the widest. With a roller's way out of the vehicle's reach in time, the finger
    // lets go instead, and the vehicle brakes, until the roller will be by.
    struct Aim {
        float ratio = 0;
        bool wait = false;
    };
    Aim Steer();
    // Seconds until the vehicle leaves the half pipe it rides in (0 on the road).
    static float PipeLeft();
    // What the traps standing on the road within `ahead` metres cover across it while the vehicle, going on at
    // its speed now, passes them; `road` narrows to the edges of the road where they stand.
    std::vector<Span> TrapsAhead(float ahead, engine::Vector2& road);
    // Racing under the race screen: the home screen's press that starts the race is never held back.
    static bool Racing();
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
    // Metres from the route's start to the player's vehicle, or none off the route.
    std::optional<float> AlongRoute() const;
    // The level's traps and belts, and where each of the traps' colliders stands on the route, once per level.
    void FindTraps();
    void UseNos();
    void GoOn();

    // Seconds (unscaled) a screen is on top before its buttons are tapped: as long as a player takes to
    // see it, and past its get-in animation, before which a screen has not set its buttons up.
    static constexpr float ReadTime = 1.0f;

    VirtualFinger finger_{SourceId};
    engine::Ref<engine::GameObject> trapsOf_;  // the level the trap list is of
    std::vector<engine::Ref<MonoSelfRotateTrap>> bars_;  // the level's turning bars, of its traps
    std::vector<engine::Ref<MonoSpeedBelt>> belts_;
    std::vector<PlacedCollider> placed_;
    const PlacedCollider* waitingFor_ = nullptr;  // the roller the finger is up for, into placed_
    std::vector<float> nodeStarts_;  // metres from the route's start to each of its stretches
    const AbsViewBase* shown_ = nullptr;
    float shownSince_ = 0;
    static constexpr std::int64_t SourceId = 0x5a17;
};
