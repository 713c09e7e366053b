#include "game/world/WorldModule.h"

#include "engine/assets/Fields.h"
#include "game/world/AbsTrapBase.h"
#include "game/world/RadialBlur.h"
#include "game/world/RendererData.h"
#include "game/world/RendererFeature.h"
#include "game/world/SO_AIConfig.h"

void RegisterWorldModule() {
    SR_TYPE(RadialBlur::Settings, intensity);
    SR_TYPE(RadialBlur, mySetting).Base<RendererFeature>();
    SR_TYPE(RendererData, rendererFeatures);
    SR_TYPE(RendererFeature);
    SR_TYPE(AbsTrapBase, colliderList, isAllowHit);
    SR_TYPE(AIConfig, AiID, CarID, Stars, Level, DriverID, DriverOutfitID, WheelID, NeonLampID, PaintID, DelayBegin,
            AheadSecWait, SlowSpeedPercent, BehindSecOriSpeed, UpSpeedPercent, MaxSpeed);
    SR_TYPE(AiArray, aiArray);
    SR_TYPE(SO_AIConfig, aiConfigList).Base<AbsExcelSupportDatacrate>();
}
