#pragma once

#include <any>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/frame/events/KTEventArgs.h"

// A scene's own pair of start cameras aimed at one follow target under the race root, for staged starts.
class CameraControlManager : public engine::Component {
public:
    engine::Ref<engine::VirtualCamera> beforeGameStartCamera, virtualCamera;
    engine::Ref<engine::GameObject> camFollowTarget;

    // Both cameras follow and look at the target, made under the race root when there is none.
    void OnPlayerRegister(const std::any& sender, const KTEventArgs& args);
};

// Circles a point for attract shots: real time drives it, whatever the game's time scale.
class CameraMovement : public engine::Component {
public:
    void Update() override;
};

// A camera's place relative to a target, for tools that frame a shot.
class MonoCameraMoveTool : public engine::Component {
public:
    engine::Ref<engine::GameObject> Target;
    engine::Vector3 PositionOffset, RotationOffset;
};

// A staged count-down shot's start and end poses.
class CameraDataForGameBeginCountDown {
public:
    float time = 0;
    engine::Vector3 BeginPosition, BeginRotation, EndPosition, EndRotation;
};
