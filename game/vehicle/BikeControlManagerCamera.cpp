#include "game/vehicle/BikeControlManager.h"

namespace {

template <class T>
T* ComponentOn(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

void BikeControlManager::SetCameraAttribute() {
    beforeGameStartCamera = ComponentOn<engine::VirtualCamera>("cm_player_before_begin");
    mixingCamera = ComponentOn<engine::MixingCamera>("mixingCamera");
    virtualCamera = ComponentOn<engine::VirtualCamera>("mixingCamera/cm_player");
    if (!virtualCamera) return;
    engine::GameObject* race = virtualCamera->gameObject();
    impulseListener = race->GetComponent<engine::ImpulseListener>();
    cameraNoise = race->GetComponent<engine::CameraNoise>();
    // The race camera never shakes by noise: nothing raises these again.
    if (cameraNoise) cameraNoise->amplitudeGain = cameraNoise->frequencyGain = 0;
    cameraTransposer = race->GetComponent<engine::CameraTransposer>();
    if (cameraTransposer) cameraOriOffset = cameraTransposer->followOffset;
    cameraOriFOV = virtualCamera->lens.fieldOfView;
    OnPerformanceChange();
}

void BikeControlManager::OnPerformanceChange() {
    for (engine::VirtualCamera* camera : {beforeGameStartCamera.get(), virtualCamera.get()}) {
        if (camera) camera->lens.farClipPlane = 15000;
    }
}

void BikeControlManager::SetBeforeGameCam() {
    if (beforeGameStartCamera) beforeGameStartCamera->MoveToTopOfPrioritySubqueue();
}
