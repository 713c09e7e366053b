#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/camera/Camera.h"
#include "game/world/RendererFeature.h"
#include "game/world/effects/UIGrabPassRenderPass.h"
#include "game/world/effects/UIGrabPassSetting.h"

// Grabs the interface camera's frame, blurred, for a pop-up's backdrop; off until the screen manager asks.
class UIGrabPassFeature : public RendererFeature {
public:
    ~UIGrabPassFeature() override;

    // The feature most recently created; null before.
    static UIGrabPassFeature* Instance() { return instance_; }

    // Takes effect the next time the interface camera renders.
    void SetEnable(bool isEnable) { settings.isEnable = isEnable; }

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;

    UIGrabPassSetting settings;
    std::unique_ptr<UIGrabPassRenderPass> m_GrabPassRenderPass;
    // The first camera seen bearing `uiCameraName`, until it is destroyed.
    engine::Ref<engine::Camera> UICamera;

private:
    static inline UIGrabPassFeature* instance_ = nullptr;
};
