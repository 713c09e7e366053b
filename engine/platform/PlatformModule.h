#pragma once

namespace engine {

// Registers the types of engine/platform.
void RegisterPlatformModule();

}  // namespace engine
