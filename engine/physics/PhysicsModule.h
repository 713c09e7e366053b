#pragma once

namespace engine {

// Registers the types of engine/physics.
void RegisterPhysicsModule();

}  // namespace engine
