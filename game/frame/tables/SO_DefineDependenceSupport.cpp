/*
 * Supplies the base's out-of-line destructor, which derived description assets call when
 * destroyed.
 */
#include "game/frame/tables/SO_DefineDependenceSupport.h"

#include "engine/assets/Fields.h"

SO_DefineDependenceSupport::~SO_DefineDependenceSupport() = default;

