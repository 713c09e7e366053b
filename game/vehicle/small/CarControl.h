#pragma once

#include "engine/core/Component.h"

// A vehicle controller whose physics step does nothing.
class CarControl : public engine::Component {};
