#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

// Breathes the emission brightness of its renderer's own materials up and down; one cycle lasts 2 / rate s.
class BreathGrow : public engine::Component {
public:
    engine::Color color{0.23921569f, 0.8862745f, 0, 1};
    float minBrightness = 0;
    float maxBrightness = 0.5f;
    float rate = 1;
    bool isGlinting = false;
    bool _autoStart = false;
    float _h = 0, _s = 0, _v = 0;
    float _deltaBrightness = 0;
    engine::Renderer* _renderer = nullptr;
    std::vector<std::shared_ptr<engine::Material>> _materials;
    std::string _keyword = "_EMISSION";
    std::string _colorName = "_EmissionColor";

    void StartGlinting();
    // The last colour stays.
    void StopGlinting();

    void OnEnable() override;
    void Update() override;

private:
    bool _glinting = false;  // the breathing runs
    bool rising_ = true;
};
