#include "game/world/WorldModule.h"

#include "engine/assets/Fields.h"
#include "game/world/AbsTrapBase.h"
#include "game/world/RadialBlur.h"
#include "game/world/RendererData.h"
#include "game/world/RendererFeature.h"
#include "game/world/SO_AIConfig.h"
#include "game/world/materials/BreathGrow.h"
#include "game/world/materials/ColorAndOffsetControl.h"
#include "game/world/materials/EmissionsBlink.h"
#include "engine/render/material/MaterialFile.h"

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
    SR_TYPE(SingleColorAndOffsetInfo, material, isOpenEmissionAnim, gradient, colorChangeSpeed, minMaxSlider,
            intensitySpeed, isOpenUVAnim, offsetSpeed, emissionColorDirection, intensityDirection, pos, intensity);
    SR_TYPE(ColorAndOffsetControl, infoList);
    SR_TYPE(BlinkInfo, mrArray, minMaxSlider, speed, Value, isAdd);
    SR_TYPE(MaterialBlinkInfo, material, minMaxSlider, speed, Value, isAdd);
    SR_TYPE(EmissionsBlink, list, materialList);
    SR_TYPE(BreathGrow, color, minBrightness, maxBrightness, rate, _autoStart, _keyword, _colorName);
}
