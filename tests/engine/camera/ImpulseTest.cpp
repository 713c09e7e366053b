/*
 * Checks when an impulse shakes the view and when it must not. The shake is read from the main
 * camera, which the brain moves, while the virtual camera's own transform is read to show that it
 * stays in place.
 */
#include "CameraFixture.h"

#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"

using namespace engine;

TEST_F(CameraTest, ImpulsesShakeListeningCamerasAndDieAway) {
    VirtualCamera* vcam = Virtual("race", {0, 0, 0});
    auto* listener = vcam->gameObject()->AddComponent<ImpulseListener>();
    auto* source = GameObject::Create("impulseSource")->AddComponent<ImpulseSource>();
    source->impulseType = ImpulseType::Uniform;
    source->impulseShape = ImpulseShape::Explosion;
    // A cut keeps blending out of the measurement, so a distance from the origin can only come
    // from the shake.
    brain->defaultBlend.style = BlendStyle::Cut;
    Frames(1);

    source->GenerateImpulseAt({500, 0, 0}, {-1, 0, 0.5f});  // far away: uniform impulses reach everywhere
    float widest = 0.0f;
    // The largest of five samples is kept, because a single frame could catch the shake near its
    // rest position.
    for (int i = 0; i < 5; ++i) {
        Frames(1, 0.02);
        widest = std::max(widest, camera->transform()->position().magnitude());
    }
    EXPECT_GT(widest, 0.1f);
    ExpectAt(vcam->transform()->position(), Vector3::zero());  // the shake moves the view only
    Frames(10, 0.05);
    ExpectAt(camera->transform()->position(), Vector3::zero());

    // A dissipating impulse does not reach beyond its distance, and a disabled listener feels nothing.
    source->impulseType = ImpulseType::Dissipating;
    // The impulse starts 500 away, ten times this distance.
    source->dissipationDistance = 50.0f;
    source->GenerateImpulseAt({500, 0, 0}, {-1, 0, 0.5f});
    Frames(3, 0.02);
    ExpectAt(camera->transform()->position(), Vector3::zero());
    source->impulseType = ImpulseType::Uniform;
    // The next impulse is uniform and starts at the camera itself, so only the disabled listener
    // keeps the view still.
    listener->SetEnabled(false);
    source->GenerateImpulseAt({0, 0, 0}, {0, 5, 0});
    Frames(3, 0.02);
    ExpectAt(camera->transform()->position(), Vector3::zero());
}
