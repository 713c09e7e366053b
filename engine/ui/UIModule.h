#pragma once

namespace engine {

// Registers what engine/ui offers content and the frame loop: its types and any loaders and hooks. Called once,
// by engine::RegisterEngine().
void RegisterUIModule();

}  // namespace engine
