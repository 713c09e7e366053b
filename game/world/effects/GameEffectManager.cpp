/*
 * Drives two screen effects for the player: a radial blur that follows speed and a bloom pulse
 * when a speed belt is hit. The blur waits for the warm-up begun in Start and for the speed lines
 * that OnPlayerCarRegister attaches, after which FixedUpdate writes its intensity. A hit lowers
 * the render resolution, switches HDR and post-processing on, and runs a rise followed by a fall
 * of the bloom weight. The set of zone ids records whose pulses are open, and CloseBloom switches
 * the costly settings off once it is empty.
 */
#include "game/world/effects/GameEffectManager.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/QualitySettings.h"
#include "engine/tween/Tweens.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/Frame.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/sound/SoundManager.h"
#include "game/race/GameManager.h"
#include "game/sdk/performance/DynamicResolution.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/effects/RadialBlur.h"

namespace {

// Steps the render scale drops for the first part of a bloom pulse: full to half with the default steps.
constexpr int kResolutionSteps = 5;

void SetHdr(bool on) {
    if (engine::RenderPipelineAsset* pipeline = engine::QualitySettings::renderPipeline()) pipeline->supportsHDR = on;
}

}  // namespace

void GameEffectManager::Start() {
    EventCenter::AddListener(EventCode::Game_PlayerCarRegister,
                             EventHandler(this, &GameEffectManager::OnPlayerCarRegister));
    EventCenter::AddListener(EventCode::Game_PlayerHitSpeedBelt, EventHandler(this, &GameEffectManager::OnHitSpeedBelt));
    if (engine::Camera* main = Frame::MainCamera()) cameraData = main->GetComponent<engine::CameraRenderSettings>();
    // The blur shader runs at full strength for the first half second, so its first real use does not stall.
    if (RadialBlur* blur = Blur()) blur->mySetting.intensity = 1;
    // The Ref covers a manager destroyed within the half second. isPreheat holds FixedUpdate back
    // until then, as it would otherwise reset the warm-up intensity to 0.
    MonoAssist::Instance()->AddOneTimeAction(0.5f, [self = engine::Ref<GameEffectManager>(this)] {
        if (!self) return;
        if (RadialBlur* blur = self->Blur()) blur->mySetting.intensity = 0;
        self->isPreheat = true;
    });
}

void GameEffectManager::OnDestroy() {
    // Mirrors the registrations in Start; a listener added there needs its removal here.
    EventCenter::RemoveListener(EventCode::Game_PlayerCarRegister,
                                EventHandler(this, &GameEffectManager::OnPlayerCarRegister));
    EventCenter::RemoveListener(EventCode::Game_PlayerHitSpeedBelt,
                                EventHandler(this, &GameEffectManager::OnHitSpeedBelt));
    MonoDestroySingleton<GameEffectManager>::OnDestroy();
}

RadialBlur* GameEffectManager::Blur() {
    // The feature is looked up again only when the renderer data is gone. If the data exists but
    // has no such feature, the null result is kept and not searched for again.
    if (!_rendererData) {
        _rendererData = RendererData::Main();
        _blur = _rendererData ? _rendererData->FindFeature<RadialBlur>() : nullptr;
    }
    // _blur is a plain pointer into the renderer data, so it is handed out only while that data
    // exists.
    return _rendererData ? _blur : nullptr;
}

// From 100 km/h (no blur) to 200 km/h (full blur), every second physics step.
void GameEffectManager::FixedUpdate() {
    if (!isPreheat) return;
    if (++frame % 2 == 0) return;
    // speedLines is set only when the player's car registers, so there is no blur before that.
    if (!speedLines || PerformanceTool::currentFpsLevel == FpsLevel::Low) return;
    RadialBlur* blur = Blur();
    if (!blur) return;
    float& intensity = blur->mySetting.intensity;
    BikeControlManager* manager = BikeControlManager::I();
    BikeControl* bike = manager ? manager->bikeControl.get() : nullptr;
    if (bike && bike->speed > 100 && bike->gameObject()->activeInHierarchy()) {
        // At 150 km/h the target is 0.5; from 200 upward it stays at 1.
        const float target = std::clamp((bike->speed - 100) / 100, 0.0f, 1.0f);
        const float step = engine::Time::fixedDeltaTime();
        // smoothIntensity is the rate of change that SmoothDamp carries from one call to the next,
        // not a setting. With a smoothing time of one physics step the intensity follows its
        // target closely.
        intensity = engine::Mathf::SmoothDamp(intensity, target, smoothIntensity, step,
                                              std::numeric_limits<float>::infinity(), step);
    } else {
        // At 100 km/h or below, or without an active bike, the blur is cut at once rather than
        // faded.
        intensity = 0;
    }
}

void GameEffectManager::OnPlayerCarRegister(const std::any&, const KTEventArgs& args) {
    if (PerformanceTool::currentFpsLevel == FpsLevel::Low) return;
    BikeControl* const* control = args.TryGet<BikeControl*>();
    if (!control || !*control) return;
    const auto& cars = GameManager::Instance()->CurrentCarList;
    // The lines belong to the first car in the list and are moved under the registered vehicle.
    if (cars.empty() || !cars[0] || !cars[0]->speedLines) return;
    SpeedLines* lines = cars[0]->speedLines->GetComponent<SpeedLines>();
    if (!lines) return;
    speedLines = lines;
    lines->transform()->SetParent((*control)->transform(), false);
    // Parenting with false keeps the old local pose, so it is cleared to place the lines exactly
    // on the vehicle.
    lines->transform()->SetLocalPosition(engine::Vector3::zero());
    lines->transform()->SetLocalRotation(engine::Quaternion::identity());
    lines->UpdateAtRuntime = true;
    lines->gameObject()->SetActive(true);
    // Low has already returned above, so 150 is for the levels other than Mid.
    lines->LinesCount = PerformanceTool::currentFpsLevel == FpsLevel::Mid ? 100 : 150;
}

void GameEffectManager::OnHitSpeedBelt(const std::any&, const KTEventArgs& args) {
    engine::GameObject* const* payload = args.TryGet<engine::GameObject*>();
    if (!payload || !*payload) return;
    const int zone = (*payload)->GetInstanceID();
    if (DynamicResolution* resolution = DynamicResolution::Instance()) resolution->LowerResolution(kResolutionSteps);
    if (cameraData) cameraData->renderPostProcessing = true;
    // A set, so hitting the same zone again during its pulse adds no second entry.
    bloomGOHashSet.insert(zone);
    SetHdr(true);
    // A running rise completes at once and starts its own fall; a running fall ends its pulse.
    if (tween_bloom_intensity.IsActive()) tween_bloom_intensity.Kill(true);

    const engine::Ref<GameEffectManager> self(this);
    // Each hit lowers the resolution by its own steps, so each pulse has its own flag. It is
    // shared because the callbacks outlive this call.
    auto restored = std::make_shared<bool>(false);
    tween_bloom_intensity =
        engine::Tweens::To([self] { return self ? self->BloomWeight() : 0.0f; },
                           [self](float w) { if (self) self->SetBloomWeight(w); }, 1.0f, 0.8f)
            .SetEase(engine::Ease::OutCubic)
            .SetTarget(*this)
            .OnComplete([self, zone, restored] {
                // The fall starts only from the completed rise and takes its place in
                // tween_bloom_intensity, so the next hit finds whichever part is current.
                if (!self) return;
                self->tween_bloom_intensity =
                    engine::Tweens::To([self] { return self ? self->BloomWeight() : 0.0f; },
                                       [self](float w) { if (self) self->SetBloomWeight(w); }, 0.0f, 1.0f)
                        .SetTarget(*self)
                        .OnUpdate([self, restored] {
                            // OnUpdate fires repeatedly below half weight, and the flag lets only
                            // the first of those calls raise the resolution.
                            if (!self || *restored || self->BloomWeight() > 0.5f) return;
                            *restored = true;
                            if (DynamicResolution* resolution = DynamicResolution::Instance())
                                resolution->HigherResolution(kResolutionSteps);
                        })
                        .OnComplete([self, zone] {
                            if (!self) return;
                            // Erased before CloseBloom, which would otherwise still count this
                            // zone as open.
                            self->bloomGOHashSet.erase(zone);
                            self->CloseBloom();
                        });
            });
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect("speed_belt");
}

void GameEffectManager::CloseBloom() {
    SetBloomWeight(0);
    // With zones 7 and 9 open, the end of 7 clears the weight but leaves HDR and post-processing
    // on for 9.
    if (!bloomGOHashSet.empty()) return;
    SetHdr(false);
    if (cameraData) cameraData->renderPostProcessing = false;
}

void GameEffectManager::SetBloomWeight(float weight) {
    if (volumeBloom) volumeBloom->weight = weight;
}

// Without a volume this reads 0, so a pulse raises the resolution again at the first update of its
// fall.
float GameEffectManager::BloomWeight() const { return volumeBloom ? volumeBloom->weight : 0.0f; }
