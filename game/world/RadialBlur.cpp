#include "game/world/RadialBlur.h"

#include "engine/assets/Fields.h"

RadialBlur::~RadialBlur() = default;

SR_FIELDS(RadialBlur::Settings, intensity)
SR_FIELDS_BASE(RadialBlur, RendererFeature, mySetting)
