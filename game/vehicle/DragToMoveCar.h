#pragma once

#include "engine/core/Task.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventHandlers.h"

// The race touch pad: a press holds the throttle (and the first press of a level starts the race), the
// finger's place across the screen steers, and the throttle lets go once no finger is left.
class DragToMoveCar : public engine::UIBehaviour,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IPointerUpHandler {
public:
    // The share of half the screen from its centre that reaches a road edge.
    static constexpr float EdgeShare = 0.55f;

    float ratio = 0;
    float halfScreenWidth = 0;

    void Awake() override;
    // Switched off, the pad's own graphic stops catching touches too: the screen manager leaves it where it
    // lies, sometimes above a screen shown again in its old place.
    void OnEnable() override { CatchTouches(true); }
    void OnDisable() override { CatchTouches(false); }
    void SetScreenWidth(float screenWidth) { halfScreenWidth = screenWidth * 0.5f; }
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void FixedUpdate() override;
    void SendBegin();
    void OnCalRatio(engine::Vector2 pos);

private:
    void CatchTouches(bool on);
    engine::Task<> WaitEndFrame();
};
