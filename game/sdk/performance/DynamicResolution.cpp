/*
 * Steps a pair of width and height scales down or up within their bounds and hands them to the
 * engine's scalable buffers, while the pipeline asset looked up at start has its render scale
 * changed along with them.
 */
#include "game/sdk/performance/DynamicResolution.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/render/QualitySettings.h"

void DynamicResolution::Start() {
    _instance = this;
    pipelineAsset = engine::RenderPipelineAsset::Find("DrawpathAsset");
}

void DynamicResolution::LowerResolution(int ExtraTime) {
    // With the default step of 0.1 and minimum of 0.5, an ExtraTime of 3 takes 1 to 0.7, while 6
    // would give 0.4 and is held at 0.5.
    m_heightScale = std::max(minResolutionHeightScale, m_heightScale - scaleHeightIncrement * static_cast<float>(ExtraTime));
    m_widthScale = std::max(minResolutionWidthScale, m_widthScale - scaleWidthIncrement * static_cast<float>(ExtraTime));
    if (pipelineAsset) {
        // Zero means nothing is remembered yet; a second lowering must not replace the value with
        // an already reduced one.
        if (originalRS == 0) originalRS = pipelineAsset->renderScale;
        pipelineAsset->renderScale = m_widthScale;
    }
    engine::ScalableBufferManager::ResizeBuffers(m_widthScale, m_heightScale);
}

void DynamicResolution::HigherResolution(int ExtraTime) {
    m_heightScale = std::min(maxResolutionHeightScale, m_heightScale + scaleHeightIncrement * static_cast<float>(ExtraTime));
    m_widthScale = std::min(maxResolutionWidthScale, m_widthScale + scaleWidthIncrement * static_cast<float>(ExtraTime));
    // Nothing to restore before the first lowering.
    if (pipelineAsset && originalRS != 0) pipelineAsset->renderScale = originalRS;
    engine::ScalableBufferManager::ResizeBuffers(m_widthScale, m_heightScale);
}
