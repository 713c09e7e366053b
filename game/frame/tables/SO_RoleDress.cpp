/*
 * Destructor only; with no slot here, whoever loads the outfits holds the Ref.
 */
#include "game/frame/tables/SO_RoleDress.h"

#include "engine/assets/Fields.h"

SO_RoleDress::~SO_RoleDress() = default;
