#pragma once

namespace engine {

// Registers the types of engine/camera.
void RegisterCameraModule();

}  // namespace engine
