#pragma once

#include "engine/core/Component.h"

// The controller that drives a race vehicle. Stands in until driving is built: so far only the vehicle object
// it sits on matters, to find a racer by that object's name.
class BikeControl : public engine::Component {};
