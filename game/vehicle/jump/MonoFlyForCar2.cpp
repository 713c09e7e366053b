#include "game/vehicle/jump/MonoFlyForCar2.h"

#include "engine/assets/Fields.h"

