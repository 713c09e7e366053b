#pragma once

#include "engine/core/Component.h"

// A component of the vehicle-physics package that templates may still carry; the race reads nothing of it.
class MT_CarController : public engine::Component {};
