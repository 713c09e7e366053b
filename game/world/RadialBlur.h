#pragma once

#include "game/world/RendererFeature.h"

// The radial (zoom) blur pass; the start-up turns it off before the first level.
class RadialBlur : public RendererFeature {
public:
    ~RadialBlur() override;  // out of line, so whoever uses the type links its content registration

    struct Settings {
        float intensity = 0;
    };
    Settings mySetting;
};
