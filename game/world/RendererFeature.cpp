/*
 * Defines the virtual destructor through which RendererData's owning pointers delete derived
 * passes.
 */
#include "game/world/RendererFeature.h"

#include "engine/assets/Fields.h"

RendererFeature::~RendererFeature() = default;

