/*
 * Aims both start cameras at one shared target, made at the first registration and reused later,
 * and separately moves an attract camera along an ellipse.
 */
#include "game/race/timeline/CameraControlManager.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/race/GameManager.h"

void CameraControlManager::OnPlayerRegister(const std::any&, const KTEventArgs&) {
    if (!camFollowTarget) camFollowTarget = engine::GameObject::Create("camFollowTarget");
    for (engine::VirtualCamera* camera : {virtualCamera.get(), beforeGameStartCamera.get()}) {
        if (!camera) continue;
        camera->follow = camFollowTarget->transform();
        camera->lookAt = camFollowTarget->transform();
    }
    if (GameManager::Instance()->InGameObjsRoot)
        camFollowTarget->transform()->SetParent(GameManager::Instance()->InGameObjsRoot->transform(), true);
}

void CameraMovement::Update() {
    const float t = engine::Time::realtimeSinceStartup();
    // One round takes 8 pi, about 25 s, with the height swinging between 4 and 8. At time 0 it
    // stands at (15, 6, 0), looking along -x to the middle.
    transform()->SetPosition({15 * std::cos(t / 4), 2 * std::sin(t / 4) + 6, 25 * std::sin(t / 4)});
    transform()->SetRotation(engine::Quaternion::Euler(0, -14.5f * t - 90, 0));
}
