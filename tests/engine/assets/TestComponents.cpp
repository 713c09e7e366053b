#include "AssetsFixture.h"

SR_COMPONENT(TestWheel, radius, hub)
SR_COMPONENT(TestBike, front, wheels, body, effect)
