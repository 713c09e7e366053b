#pragma once

namespace engine {

// How an added force or torque changes a body in the next step:
// Force         mass-dependent, continuous (N, applied over the step)
// Acceleration  mass-independent, continuous (m/s², applied over the step)
// Impulse       mass-dependent, instant (N·s)
// VelocityChange mass-independent, instant (m/s)
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
