#pragma once

#include "engine/core/Component.h"
#include "game/play/VirtualFinger.h"

// The keyboard as a second way to drive in a window: space holds the race touch pad (its first press of a
// level starts the race), the arrows or A and D slide the finger across the road, where it stays when they
// are let go (as a finger does), and N taps the NOS button.
class KeyboardFinger : public engine::Component {
public:
    // Drag ratio per second while a steering key is held: edge to edge in 0.8 s.
    static constexpr float SteerSpeed = 2.5f;

    static void Install();

    void Update() override;

    float ratio = 0;

private:
    VirtualFinger finger_{SourceId};
    static constexpr std::int64_t SourceId = 0x6b65;
};
