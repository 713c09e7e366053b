/*
 * StartGlinting splits the colour into hue, saturation and brightness, and Update then moves the
 * brightness alone and converts back to RGB. The materials must be gathered by OnEnable first:
 * with none, StartGlinting leaves _glinting false and Update stays idle.
 */
#include "game/world/materials/BreathGrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void BreathGrow::OnEnable() {
    _renderer = gameObject()->GetComponent<engine::Renderer>();
    _materials = _renderer ? _renderer->materials() : std::vector<std::shared_ptr<engine::Material>>{};
    if (_autoStart) StartGlinting();
}

void BreathGrow::StartGlinting() {
    isGlinting = true;
    if (_materials.empty()) return;
    for (auto& m : _materials) m->EnableKeyword(_keyword);
    engine::Color::RGBToHSV(color, &_h, &_s, &_v);
    _v = minBrightness;
    _deltaBrightness = maxBrightness - minBrightness;
    rising_ = true;
    _glinting = true;
}

void BreathGrow::StopGlinting() {
    isGlinting = false;
    for (auto& m : _materials) m->DisableKeyword(_keyword);
    _glinting = false;
}

void BreathGrow::Update() {
    if (!_glinting) return;
    // A share of the whole range, so at rate 1 the rise from 0 to 0.5 takes one second.
    const float step = _deltaBrightness * engine::Time::deltaTime() * rate;
    const float bound = rising_ ? maxBrightness : minBrightness;
    _v += rising_ ? step : -step;
    // One test serves both directions: a rise goes on until the value is above the maximum, a fall
    // until it is at or below the minimum.
    rising_ = _v <= bound;
    const engine::Color c = engine::Color::HSVToRGB(_h, _s, _v);
    for (auto& m : _materials) m->SetColor(_colorName, c);
}
