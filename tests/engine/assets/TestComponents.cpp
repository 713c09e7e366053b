/*
 * Registers the test components' fields by name during static initialisation.
 */
#include "AssetsFixture.h"

const bool typesRegistered = [] {
    SR_TYPE(TestWheel, radius, hub);
    SR_TYPE(TestBike, front, wheels, body, effect);
    return true;
}();
