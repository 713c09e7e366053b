#pragma once

namespace engine {

// Registers what engine/camera offers content and the frame loop: its types and any loaders and hooks. Called once,
// by engine::RegisterEngine().
void RegisterCameraModule();

}  // namespace engine
