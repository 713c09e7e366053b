#pragma once

namespace engine {

// Registers the types of engine/anim.
void RegisterAnimModule();

}  // namespace engine
