#pragma once

namespace engine {

// Registers the types of engine/audio.
void RegisterAudioModule();

}  // namespace engine
