// The opponent's frame step: the rider shown only where the camera can see it, the speed by rank, the rank
// label over the vehicle and the wrong-way watchdog.
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/ai/MyAICar.h"
#include "game/world/ai/MyCarAIManager.h"

using engine::Vector3;

namespace {

// Nothing solid lies between the camera and the label. Triggers are left out of the ray, so the nearest hit
// is the first solid one and the ray stops looking past it.
bool InSight(Vector3 from, Vector3 to, float distance, int mask) {
    return !engine::Physics::Raycast(from, (to - from).normalized(), distance, mask,
                                     engine::QueryTriggerInteraction::Ignore);
}

// A viewport point within half a screen of the view and short of the far plane: the rider and the label
// reach further than the point that places them.
bool NearTheView(Vector3 v, float farClip) {
    return !(v.x > 1.5f || v.y < -0.5f || v.x < -0.5f || v.z > farClip || v.y > 1.5f);
}

// A point in front of the camera and near its view.
bool OnScreen(const engine::Camera& camera, Vector3 point) {
    const Vector3 v = camera.WorldToViewportPoint(point);
    return v.z > 0 && NearTheView(v, camera.farClipPlane);
}

}  // namespace

void MyAICar::OnUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (labelAsked_) {
        // The physics step's word stands where this step leaves the label alone.
        engine::Canvas* label = carForSelect ? carForSelect->canvasHead.get() : nullptr;
        if (label && !(camera && carController && isRegester && isAllowRun)) label->SetEnabled(*labelAsked_);
        labelAsked_.reset();
    }
    if (!carForSelect || !carController) return;
    const float dt = engine::Time::deltaTime();
    if (camera) {
        MonoPlayerCarLevelProgress* player = MyCarAIManager::Instance()->playerProgress.get();
        const Vector3 at = carForSelect->transform()->position();
        const Vector3 v = camera->WorldToViewportPoint(at);
        const float d = Vector3::Distance(at, camera->transform()->position());
        const bool inView = !(v.z < 0 && d > 8) && NearTheView(v, camera->farClipPlane);
        SetRiderVisible((player && player->IsFinish()) || inView);
    }
    if (!isRegester || !isAllowRun) return;
    beginTime += dt;
    SpeedChangeByRankNew(dt);
    engine::Canvas* label = carForSelect->canvasHead.get();
    if (!label) return;

    engine::Transform* self = carForSelect->transform();
    engine::Transform* head = label->transform();
    const bool grounded = carController->GroundedNum() > 0;
    const Vector3 up = grounded ? self->up() : Vector3::up();
    const Vector3 target = self->position() + up * 3.0f;
    head->SetPosition(Vector3::SmoothDamp(head->position(), target, labelVelocity, 0.2f, engine::Mathf::Infinity, dt));
    if (camera) {
        const engine::Transform* eye = camera->transform();
        const float d = Vector3::Distance(eye->position(), head->position());
        // Off the screen the label shows nothing, so the costly sight ray is not cast; out of range, nor is
        // the viewport point worked out.
        const bool shown = 8 < d && d < 300 && isAllowRun && beginTime > 2 && progress_ > 0.00005f &&
                           OnScreen(*camera, head->position()) &&
                           InSight(eye->position(), head->position(), d, hideCanvasLayer);
        label->SetEnabled(shown);
        // A hidden label is not drawn: it is turned to the camera and given its rank only when it shows.
        if (shown) {
            head->LookAt(eye->position() + Vector3::ProjectOnPlane(target - eye->position(), eye->forward()));
            head->Rotate(Vector3::up(), 180);
            if (grounded) {
                const Vector3 e = head->localEulerAngles();
                head->SetLocalEulerAngles({e.x, e.y, 0});
            }
            if (carForSelect->SetRankFunc) carForSelect->SetRankFunc(rank_);
        }
    } else if (carForSelect->SetRankFunc) {
        carForSelect->SetRankFunc(rank_);
    }
    CheckWrongDirection(dt);
}

void MyAICar::SetRiderVisible(bool visible) {
    if (!roleRootLooked) {
        roleRootLooked = true;
        if (engine::Transform* role = carForSelect->transform()->Find(MyCarAIManager::RolePath)) roleRoot = role->gameObject();
    }
    if (roleRoot && roleRoot->activeSelf() != visible) roleRoot->SetActive(visible);
}
