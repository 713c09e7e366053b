#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class ParticleSystemRenderMode { Billboard = 0, Stretch = 1, HorizontalBillboard = 2, VerticalBillboard = 3 };

// How the renderer draws the particles of the ParticleSystem on the same object; stretched particles are
// lengthScale × size long plus velocityScale × speed.
class ParticleSystemRenderer : public Component {
public:
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;
};

}  // namespace engine
