#pragma once

namespace engine {

// Registers the types of engine/spline.
void RegisterSplineModule();

}  // namespace engine
