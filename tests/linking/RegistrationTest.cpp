/*
 * Calls the game's registration once, looks up a sample of components, other types and asset
 * loaders, then calls it again to show that it can be repeated. The lookups depend on that first
 * call, and the final comparison depends on the component loop having found BikeControl.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator/AnimatorController.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentType.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/model/Model.h"
#include "game/startup/GameRegistration.h"

// This program links the game's libraries the ordinary way, so the linker keeps only what is referred to.
// What content finds by name must still be there once the start-up registration has run.
TEST(Registration, AProgramLinkedTheOrdinaryWayKnowsEveryModulesTypesAndLoaders) {
    RegisterGame();
    for (const char* name : {"Rigidbody", "WheelCollider", "BoxCollider", "SplineComputer", "RoadGenerator",
                             "SplineProjector", "VirtualCamera", "CameraBrain", "ImpulseSource", "MeshRenderer",
                             "MeshFilter", "Light", "PostProcessVolume", "Animator", "ParticleSystem", "AudioSource",
                             "AudioLowPassFilter", "Canvas", "Image", "LogViewer", "Frame", "SoundManager",
                             "BikeControl", "MonoLevelStructForCar2", "AbsTrapBase", "ViewLoading", "MyAdsManager"}) {
        // Names the type in any failure message, since the checks are the same for each.
        SCOPED_TRACE(name);
        const engine::ComponentType* type = engine::TypeRegistry::FindComponent(name);
        // Stops the test here on a missing type, as the next line reads through the pointer.
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->described);
    }
    // These are looked up through the general registry, not as components.
    for (const char* name : {"SO_OtherThings", "AnimatorController", "TimelineAsset", "RendererData"}) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->described);
    }
    EXPECT_NE(engine::AssetLoaders::Find(typeid(engine::AudioClip)), nullptr);
    EXPECT_NE(engine::AssetLoaders::Find(typeid(engine::Material)), nullptr);
    EXPECT_NE(engine::AssetLoaders::Find(typeid(engine::Model)), nullptr);
    // Loaders are keyed by C++ type, here RuntimeAnimatorController, although the registry lookup
    // above uses the name AnimatorController.
    EXPECT_NE(engine::AssetLoaders::Find(typeid(engine::RuntimeAnimatorController)), nullptr);

    // Counted before the second call: if that call appended the fields again, 10 would become 20
    // and the comparison would fail.
    const std::size_t fields = engine::TypeRegistry::FindComponent("BikeControl")->fields.size();
    RegisterGame();  // a second call changes nothing
    EXPECT_EQ(engine::TypeRegistry::FindComponent("BikeControl")->fields.size(), fields);
}
