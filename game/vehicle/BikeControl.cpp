#include "game/vehicle/BikeControl.h"

#include "engine/assets/Fields.h"

SR_COMPONENT(BikeControl)
