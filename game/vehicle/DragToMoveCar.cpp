/*
 * Routes the pad's touches into InputManager, which holds the throttle flag and the steering
 * ratio. Press, drag and the physics step all end in OnCalRatio, so steering has one formula.
 * FixedUpdate repeats it while exactly one finger is down, which keeps the ratio fresh even when
 * no drag event arrives. Releasing goes through a coroutine that looks at the touch count later.
 */
#include "game/vehicle/DragToMoveCar.h"

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/graphics/Graphic.h"
#include "game/race/BossManager.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/InputManager.h"

void DragToMoveCar::Awake() { SetScreenWidth(static_cast<float>(engine::DeviceInfo::ScreenWidth())); }

void DragToMoveCar::CatchTouches(bool on) {
    if (auto* graphic = GetComponent<engine::Graphic>()) graphic->raycastTarget = on;
}

void DragToMoveCar::OnCalRatio(engine::Vector2 pos) {
    if (halfScreenWidth <= 0) return;
    ratio = (pos.x - halfScreenWidth) / halfScreenWidth;
    // On a screen 1000 wide, x = 775 gives (775 - 500) / 500 = 0.55, then 0.55 / 0.55 = 1;
    // anything further right stays at 1.
    ratio = engine::Mathf::Clamp(ratio / EdgeShare, -1, 1);
    InputManager::Instance()->SetDragPointRatio(ratio);
}

void DragToMoveCar::SendBegin() {
    // Raised before the call, so code run by CallBegin already finds it set.
    BikeControlManager::I()->isCallBeginByDragToMove = true;
    BossManager::Instance()->CallBegin();
}

void DragToMoveCar::OnPointerDown(engine::PointerEventData& eventData) {
    if (eventData.pointerCurrentRaycast.gameObject.get() != gameObject()) return;
    if (!BikeControlManager::I()->isCallBeginByDragToMove) SendBegin();
    InputManager::Instance()->SetHandThrottleInput(true);
    OnCalRatio(eventData.position);
}

void DragToMoveCar::OnDrag(engine::PointerEventData& eventData) { OnCalRatio(eventData.position); }

void DragToMoveCar::OnPointerUp(engine::PointerEventData&) { StartCoroutine(WaitEndFrame()); }

engine::Task<> DragToMoveCar::WaitEndFrame() {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    // Another finger may still hold the pad.
    if (engine::Input::touchCount() == 0) InputManager::Instance()->SetHandThrottleInput(false);
}

void DragToMoveCar::FixedUpdate() {
    if (engine::Input::touchCount() == 1) OnCalRatio(engine::Input::GetTouch(0).position);
}

