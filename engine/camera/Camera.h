#pragma once

#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// A camera: its transform is the eye (looking along its forward), its lens the fields below. Viewport points
// run from (0, 0) at the bottom left to (1, 1) at the top right, with z the distance in front of the camera
// (negative behind it); screen points are the same in pixels.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float depth = 0.0f;             // drawing order: higher draws later
    int cullingMask = -1;           // layers drawn, one bit per layer

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // The size of what it draws into; the window or a render target sets it.
    void SetPixelSize(int width, int height);
    // Width over height: the pixel size's unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.0f; }

    // World to eye space, the eye looking down -z as the projection expects.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;

    // Puts the camera where a virtual camera state says, lens included.
    void ApplyState(const CameraState& state);

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    int pixelWidth_ = 1920;
    int pixelHeight_ = 1080;
    float aspect_ = 0.0f;
};

}  // namespace engine
