#pragma once

namespace engine {

// Registers the types of engine/render.
void RegisterRenderModule();

}  // namespace engine
