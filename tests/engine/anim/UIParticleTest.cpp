#include "engine/anim/particles/ParticleSystem.h"
#include "engine/anim/particles/UIParticle.h"
#include "engine/core/Runtime.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "support/OffscreenTest.h"

using namespace engine;
using engine::testing::ExpectNear;
using engine::testing::OffscreenTest;

TEST_F(OffscreenTest, AUIParticleBurstChangesThePixelsOfItsRectAndNoOthers) {
    // A 32x48 overlay canvas; the burst sits in a 12x12 rect left of the centre, over a dark panel.
    Transform* root = NewCanvas()->transform();
    Panel(root, "panel", Color::black());
    auto* burst = RectTransform::Create("reward_burst", root);
    burst->SetSizeDelta({12, 12});
    burst->SetAnchoredPosition({-8, 0});
    auto* system = burst->gameObject()->AddComponent<ParticleSystem>();
    system->main.playOnAwake = false;
    system->main.startSpeed.constant = 0;
    system->main.startSize.constant = 10;
    system->main.startLifetime.constant = 5;
    system->main.startColor.color = Color::green();
    system->shape.enabled = false;
    system->emission.enabled = false;
    burst->gameObject()->AddComponent<UIParticle>();

    Runtime::Step(1.0 / 60);
    ExpectNear(At(8, 24), {0, 0, 0});  // nothing yet: the panel shows
    system->Emit(20);
    Runtime::Step(1.0 / 60);
    ExpectNear(At(8, 24), {0, 255, 0});   // the middle of the burst's rect
    ExpectNear(At(4, 20), {0, 255, 0});   // near its corner, inside the particles' squares
    ExpectNear(At(16, 24), {0, 0, 0});    // right of it
    ExpectNear(At(8, 34), {0, 0, 0});     // above it
    ExpectNear(At(26, 10), {0, 0, 0});

    // Drawn in the canvas's order: a panel after it covers it.
    Panel(root, "cover", Color::blue());
    Runtime::Step(1.0 / 60);
    ExpectNear(At(8, 24), {0, 0, 255});
}
