#pragma once

#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"

// A renderer's slot in the level's baked lighting.
struct LightMapInfo {
    int index = -1;
    engine::Ref<engine::Renderer> renderer;
    engine::Vector4 offset{1, 1, 0, 0};
};

// One baked lighting set of the level: colour, direction and shadow mask.
struct LightDataInfo {
    engine::Ref<engine::Texture2D> lightMap;
    engine::Ref<engine::Texture2D> dirMap;
    engine::Ref<engine::Texture2D> shadowMap;

    static LightDataInfo From(const engine::LightmapData& data);
    engine::LightmapData ToLightmapData() const;
};

struct FogDataInfo {
    bool isUseFog = false;
    engine::Color fogColor;
    float startValue = 0;
    float endValue = 300;
    engine::FogMode fogMode = engine::FogMode::Linear;
};

// A level's baked lighting and fog, carried with its template: captured while the level is authored, put back
// into the scene every time the level object is enabled.
class CustomLightMap : public engine::Component {
public:
    std::vector<LightMapInfo> lightMapInfoList;
    std::vector<LightDataInfo> LightDataInfoList;
    FogDataInfo fogDataInfo;

    // The capture, run on the level template in the authored scene.
    void ReadSon();
    // The stored lightmaps into the scene, and each renderer still there back in its slot.
    void ReInitRendererLightMap();

    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Task<> RestoreFogAtEndOfFrame();
};
