/*
 * Gives the blur pass's virtual destructor its single out-of-line definition.
 */
#include "game/world/RadialBlur.h"

#include "engine/assets/Fields.h"

RadialBlur::~RadialBlur() = default;

