#pragma once

// Which axis a trap turns about: the Euler component for the tween traps, the trap's own axis for the
// self-rotating one.
enum class RotateAxis { Right = 0, Up = 1, Forward = 2 };
