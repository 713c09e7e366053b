/*
 * Gives the dictionary-side base its single out-of-line destructor; it has no other code.
 */
#include "game/frame/tables/AbsDatacrateFromBrann.h"

#include "engine/assets/Fields.h"

AbsDatacrateFromBrann::~AbsDatacrateFromBrann() = default;

