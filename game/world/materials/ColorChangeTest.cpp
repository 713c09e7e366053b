/*
 * An endless tween drives value, and its setter writes the blended emission. Its callbacks use
 * this component, so the tween is killed on disable.
 */
#include "game/world/materials/ColorChangeTest.h"

#include "engine/tween/Tweens.h"

void ColorChangeTest::OnEnable() {
    swing_ = engine::Tweens::To([this] { return value; },
                                [this](float v) {
                                    value = v;
                                    // value moves on even without a material; 0 shows color_a, 1
                                    // shows Color_b and 0.5 the colour midway.
                                    if (material) material->SetColor("_EmissionColor", engine::Color::Lerp(color_a, Color_b, v));
                                },
                                1.0f, 2.5f)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetTarget(*this);
}

// A second enable starts afresh rather than adding a second swing.
void ColorChangeTest::OnDisable() { swing_.Kill(); }
