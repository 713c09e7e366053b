/*
 * Destructor only; the class carries text rows and does no lookup itself.
 */
#include "game/frame/tables/SO_Il8n.h"

#include "engine/assets/Fields.h"

SO_Il8n::~SO_Il8n() = default;
