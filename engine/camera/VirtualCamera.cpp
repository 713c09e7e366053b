/*
 * Works out a camera's view in two layers. Following and aiming start from the transform and are
 * written back to it, so the next update continues from there. Noise and impulses go only into the
 * state, which keeps shake from building up in the transform.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraComposer.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraTransposer.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/core/GameObject.h"

namespace engine {

void VirtualCamera::UpdateCameraState(float deltaTime, float aspect) {
    Transform* self = transform();
    Vector3 position = self->position();
    Quaternion rotation = self->rotation();
    const Transform* followed = follow.get();
    if (const CameraTransposer* transposer = GetComponent<CameraTransposer>(); followed && transposer) {
        position = transposer->Place(position, *followed, deltaTime);
    }
    const Transform* aimed = lookAt.get();
    if (const CameraComposer* composer = GetComponent<CameraComposer>(); aimed && composer) {
        // Aims from the position just worked out, so following has to come first.
        rotation = composer->Aim(position, rotation, *aimed, lens, aspect, deltaTime);
    }
    self->SetPositionAndRotation(position, rotation);

    state_ = {position, rotation, lens};
    if (CameraNoise* noise = GetComponent<CameraNoise>(); noise && noise->enabled()) {
        // Multiplying on the right turns the view about the camera's own axes.
        state_.rotation = rotation * Quaternion::Euler(noise->Advance(deltaTime));
    }
    if (const ImpulseListener* listener = GetComponent<ImpulseListener>(); listener && listener->enabled()) {
        state_.position += listener->Signal(position);
    }
}

}  // namespace engine
