/*
 * Queues the grab pass for a single camera, picked by its name in the settings. The pass reads the
 * settings through a pointer, so isEnable is checked when it executes, not here.
 */
#include "game/world/effects/UIGrabPassFeature.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"

UIGrabPassFeature::~UIGrabPassFeature() {
    // A newer feature may have taken the slot already; it must survive the end of this one.
    if (instance_ == this) instance_ = nullptr;
}

void UIGrabPassFeature::Create() {
    instance_ = this;
    m_GrabPassRenderPass = std::make_unique<UIGrabPassRenderPass>();
    m_GrabPassRenderPass->settings = &settings;
    m_GrabPassRenderPass->renderPassEvent = engine::RenderPassEvent::AfterRenderingPostProcessing;
}

void UIGrabPassFeature::AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) {
    engine::Camera* camera = renderingData.cameraData.camera;
    if (!camera) return;
    // The name is compared only while no camera is held.
    if (!UICamera && camera->gameObject()->name == settings.uiCameraName) UICamera = camera;
    if (!UICamera || UICamera.get() != camera) return;
    if (!m_GrabPassRenderPass) Create();
    m_GrabPassRenderPass->settings = &settings;
    m_GrabPassRenderPass->m_Source = renderer.cameraColorTarget();
    renderer.EnqueuePass(m_GrabPassRenderPass.get());
}
