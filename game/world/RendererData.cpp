#include "game/world/RendererData.h"

#include "engine/assets/Fields.h"

RendererData::~RendererData() = default;

