#pragma once

#include <any>
#include <cstdint>
#include <unordered_set>

#include "engine/core/Ref.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/tween/Tweener.h"
#include "game/frame/events/KTEventArgs.h"
#include "game/frame/singletons/MonoDestroySingleton.h"
#include "game/world/RendererData.h"
#include "game/world/effects/SpeedLines.h"

class RadialBlur;

// Turns the player's speed into picture: the radial blur follows the speed, the player's vehicle gets speed
// lines by device tier, and a speed zone that asks for it pulses the bloom while the render scale drops.
class GameEffectManager : public MonoDestroySingleton<GameEffectManager> {
public:
    // Set in the scene; only its weight changes.
    engine::Ref<engine::PostProcessVolume> volumeBloom;
    std::uint32_t frame = 0;
    engine::Ref<SpeedLines> speedLines;
    // The main camera's, taken at start; only its post-processing switch changes.
    engine::Ref<engine::CameraRenderSettings> cameraData;
    engine::Ref<RendererData> _rendererData;
    float smoothIntensity = 0;
    bool isPreheat = false;
    engine::Tweener tween_bloom_intensity;
    // Instance ids of the speed zones whose bloom pulse still runs.
    std::unordered_set<int> bloomGOHashSet;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The renderer asset's first radial blur, found on first use; null when the asset has none.
    RadialBlur* Blur();

private:
    void OnPlayerCarRegister(const std::any& sender, const KTEventArgs& args);
    void OnHitSpeedBelt(const std::any& sender, const KTEventArgs& args);
    // The bloom's weight back to 0; post-processing and HDR off once no pulse runs.
    void CloseBloom();
    void SetBloomWeight(float weight);
    float BloomWeight() const;

    // Owned by _rendererData.
    RadialBlur* _blur = nullptr;
};
