#include "game/world/WorldModule.h"

#include "engine/assets/Fields.h"
#include "game/world/AbsTrapBase.h"
#include "game/world/RadialBlur.h"
#include "game/world/RendererData.h"
#include "game/world/RendererFeature.h"

void RegisterWorldModule() {
    SR_TYPE(RadialBlur::Settings, intensity);
    SR_TYPE(RadialBlur, mySetting).Base<RendererFeature>();
    SR_TYPE(RendererData, rendererFeatures);
    SR_TYPE(RendererFeature);
    SR_TYPE(AbsTrapBase, colliderList, isAllowHit);
}
