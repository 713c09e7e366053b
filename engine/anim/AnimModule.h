#pragma once

namespace engine {

// Registers what engine/anim offers content and the frame loop: its types and any loaders and hooks. Called once,
// by engine::RegisterEngine().
void RegisterAnimModule();

}  // namespace engine
