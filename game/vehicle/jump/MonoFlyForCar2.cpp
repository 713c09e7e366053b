#include "game/vehicle/jump/MonoFlyForCar2.h"

#include "engine/assets/Fields.h"

SR_COMPONENT(MonoFlyForCar2)
