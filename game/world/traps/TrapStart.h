#pragma once

#include "engine/tween/Sequence.h"
#include "engine/core/Task.h"

// The sequence traps build their loop paused and start it once their start delay (seconds, counted in whole
// milliseconds of real time) has passed; a loop killed meanwhile stays still.
engine::Task<> PlayAfterDelay(engine::Sequence sequence, float delaySeconds);
