#pragma once

namespace engine {

// Registers the types of engine/ui.
void RegisterUIModule();

}  // namespace engine
