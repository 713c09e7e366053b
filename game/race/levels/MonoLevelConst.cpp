/*
 * Applies a level's look to the global render settings: fog goes off in Awake, sky and ambient
 * light follow in Start. Start also leaves the sky with GameManager as the last one used.
 */
#include "game/race/levels/MonoLevelConst.h"

#include "game/race/GameManager.h"

void LevelSkyBox::Apply() const {
    engine::RenderSettings& settings = engine::RenderSettings::current();
    settings.skyTopColor = skyTopColor;
    settings.skyHorizonColor = skyHorizonColor;
    settings.skyBottomColor = skyBottomColor;
}

LevelSkyBox LevelSkyBox::Current() {
    const engine::RenderSettings& settings = engine::RenderSettings::current();
    return {settings.skyTopColor, settings.skyHorizonColor, settings.skyBottomColor};
}

void MonoLevelConst::Awake() { engine::RenderSettings::current().fog = false; }

void MonoLevelConst::Start() {
    material_sky_box.Apply();
    // The value is set before hasLastSkyBox, so the flag never announces a sky not yet stored.
    GameManager::Instance()->lastSkyBox = material_sky_box;
    GameManager::Instance()->hasLastSkyBox = true;
    engine::RenderSettings& settings = engine::RenderSettings::current();
    settings.ambientMode = ambientMode;
    settings.ambientLight = colorHDR;
    settings.ambientIntensity = ambientIntensity;
    // Comes last so that the update sees the new sky and ambient values.
    engine::DynamicGI::UpdateEnvironment();
}
