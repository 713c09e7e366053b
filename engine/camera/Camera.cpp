/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and keeps the list of enabled cameras that main and allCameras search. World points go
 * through eye space to the viewport and then to pixels, and the reverse methods undo those steps
 * in the opposite order. The viewport conversions do their own arithmetic from the lens fields
 * instead of using the matrices, so a change to the projection has to be made in both places.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using Enabled = detail::EnabledList<Camera>;

}  // namespace

void Camera::SetPixelSize(int width, int height) {
    // At least 1 pixel each way, so aspect and ScreenToViewportPoint never divide by zero; a size
    // of 0 by 0 gives an aspect of 1.
    pixelWidth_ = std::max(width, 1);
    pixelHeight_ = std::max(height, 1);
}

float Camera::aspect() const {
    return aspect_ > 0.0f ? aspect_ : static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
}

// Inverts the camera's pose with a scale of one, so scaling the object does not distort the view,
// then flips z: a point 5 units ahead comes out at z = -5.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
           Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // With orthographicSize 5 and an aspect of 2, the view is 20 units wide and 10 high.
        const float halfWidth = orthographicSize * aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane,
                                farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Transform* t = transform();
    // No z flip here, unlike the view matrix: z stays positive in front of the camera.
    const Vector3 eye = Quaternion::Inverse(t->rotation()) * (position - t->position());
    float x = eye.x;
    float y = eye.y;
    if (orthographic) {
        x /= orthographicSize * aspect();
        y /= orthographicSize;
    } else {
        // Points behind the camera come out mirrored, as a perspective divide by a negative depth does.
        const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        // A point level with the eye would divide by zero; only the divisor is replaced, and the
        // returned z is still 0.
        const float depthAway = eye.z != 0.0f ? eye.z : 1e-6f;
        // Depth times halfHeight is half the view's height there: at 90 degrees and depth 10 it is
        // 10, so a point 5 up gets y = 0.5, or 0.75 in the viewport.
        x /= depthAway * halfHeight * aspect();
        y /= depthAway * halfHeight;
    }
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, eye.z};
}

// Needs the depth in z. In perspective a z of 0 gives the camera's own position, whatever x and y
// are.
Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    const Transform* t = transform();
    const float x = position.x * 2.0f - 1.0f;
    const float y = position.y * 2.0f - 1.0f;
    Vector3 eye;
    if (orthographic) {
        eye = {x * orthographicSize * aspect(), y * orthographicSize, position.z};
    } else {
        const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        eye = {x * position.z * halfHeight * aspect(), y * position.z * halfHeight, position.z};
    }
    return t->position() + t->rotation() * eye;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    return {position.x * static_cast<float>(pixelWidth_), position.y * static_cast<float>(pixelHeight_), position.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    return {position.x / static_cast<float>(pixelWidth_), position.y / static_cast<float>(pixelHeight_), position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

// The orthographic flag is left as it is, so it still decides which of fieldOfView and
// orthographicSize takes effect.
void Camera::ApplyState(const CameraState& state) {
    transform()->SetPositionAndRotation(state.position, state.rotation);
    fieldOfView = state.lens.fieldOfView;
    nearClipPlane = state.lens.nearClipPlane;
    farClipPlane = state.lens.farClipPlane;
    orthographicSize = state.lens.orthographicSize;
}

Camera* Camera::main() {
    for (const Ref<Camera>& c : Enabled::Items()) {
        // An entry can be null or already destroyed while still listed, so both are checked before
        // the tag.
        Camera* camera = c.get();
        if (camera && !camera->IsDestroyed() && camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (const Ref<Camera>& c : Enabled::Items()) {
        if (Camera* camera = c.get(); camera && !camera->IsDestroyed()) cameras.push_back(camera);
    }
    return cameras;
}

void Camera::OnEnable() { Enabled::Add(this); }

void Camera::OnDisable() { Enabled::Remove(this); }

}  // namespace engine
