/*
 * ReadSon captures the scene's lightmaps, the lightmap slots of the renderers below this object
 * and the fog; enabling the object writes them back. Lightmaps and slots return at once, the fog
 * at the end of the frame. Renderers refer to lightmaps by index, so the stored list must keep the
 * order it was captured in.
 */
#include "game/world/level/CustomLightMap.h"

#include <algorithm>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"

LightDataInfo LightDataInfo::From(const engine::LightmapData& data) {
    auto own = [](const engine::Texture* t) {
        // A texture that is not a Texture2D is stored as null.
        return engine::Ref<engine::Texture2D>(dynamic_cast<engine::Texture2D*>(const_cast<engine::Texture*>(t)));
    };
    return {own(data.lightmapColor), own(data.lightmapDir), own(data.shadowMask)};
}

engine::LightmapData LightDataInfo::ToLightmapData() const {
    return {lightMap.get(), dirMap.get(), shadowMap.get()};
}

void CustomLightMap::ReadSon() {
    LightDataInfoList.clear();
    for (const engine::LightmapData& data : engine::LightmapSettings::lightmaps())
        LightDataInfoList.push_back(LightDataInfo::From(data));
    lightMapInfoList.clear();
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>()) {
        // Renderers with index -1 use no lightmap and are left out of the capture.
        if (renderer->lightmapIndex != -1)
            lightMapInfoList.push_back({renderer->lightmapIndex, renderer, renderer->lightmapScaleOffset});
    }
    const engine::RenderSettings& scene = engine::RenderSettings::current();
    // Reset first, so a scene without fog does not keep values from an earlier capture.
    fogDataInfo = FogDataInfo();
    fogDataInfo.isUseFog = scene.fog;
    if (scene.fog) {
        fogDataInfo.fogMode = scene.fogMode;
        fogDataInfo.fogColor = scene.fogColor;
        fogDataInfo.startValue = scene.fogStartDistance;
        fogDataInfo.endValue = scene.fogEndDistance;
    }
}

void CustomLightMap::ReInitRendererLightMap() {
    std::vector<engine::LightmapData>& lightmaps = engine::LightmapSettings::lightmaps();
    // Replaces the scene's whole list rather than adding to it, so the stored indices count from 0
    // again.
    lightmaps.clear();
    for (const LightDataInfo& info : LightDataInfoList) lightmaps.push_back(info.ToLightmapData());
    for (const LightMapInfo& info : lightMapInfoList) {
        if (!info.renderer) continue;
        info.renderer->lightmapIndex = info.index;
        info.renderer->lightmapScaleOffset = info.offset;
    }
}

void CustomLightMap::OnEnable() {
    ReInitRendererLightMap();
    // Fog settings written by other code earlier in the frame are overwritten by this delayed
    // step.
    StartCoroutine(RestoreFogAtEndOfFrame());
}

// The scene's lightmaps point at this level's textures: they go with it.
void CustomLightMap::OnDestroy() {
    std::vector<engine::LightmapData>& lightmaps = engine::LightmapSettings::lightmaps();
    // The list is cleared only if its length and every colour texture match this level's. If
    // another level with different textures was enabled before this one is destroyed, its
    // lightmaps stay.
    const bool ours = !lightmaps.empty() && lightmaps.size() == LightDataInfoList.size() &&
                      std::equal(lightmaps.begin(), lightmaps.end(), LightDataInfoList.begin(),
                                 [](const engine::LightmapData& a, const LightDataInfo& b) {
                                     return a.lightmapColor == b.lightMap.get();
                                 });
    if (ours) lightmaps.clear();
}

engine::Task<> CustomLightMap::RestoreFogAtEndOfFrame() {
    co_await engine::EndOfFrame();
    engine::RenderSettings& scene = engine::RenderSettings::current();
    scene.fog = fogDataInfo.isUseFog;
    if (fogDataInfo.isUseFog) {
        scene.fogMode = fogDataInfo.fogMode;
        scene.fogColor = fogDataInfo.fogColor;
        scene.fogStartDistance = fogDataInfo.startValue;
        scene.fogEndDistance = fogDataInfo.endValue;
    }
    engine::DynamicGI::UpdateEnvironment();
}
