#pragma once

namespace engine {

// Registers the frame hooks of engine/input.
void RegisterInputModule();

}  // namespace engine
