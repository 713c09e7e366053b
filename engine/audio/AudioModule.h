#pragma once

namespace engine {

// Registers what engine/audio offers content and the frame loop: its types and any loaders and hooks. Called once,
// by engine::RegisterEngine().
void RegisterAudioModule();

}  // namespace engine
