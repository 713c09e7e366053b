/*
 * Declares a pane made of one intact renderer and a list of shards, with a latch that the first
 * accepted hit sets and nothing here clears.
 */
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

// A pane across the road that shatters into flying shards when a vehicle drives through it, once.
class MonoRigidbodyAfterHitGroupSpecialForWindow : public engine::Component {
public:
    static constexpr float ShardLife = 5;

    // References may be empty, but a shard without a rigidbody is skipped when the pane breaks, so
    // its renderer stays off.
    struct RigidBodyAndMeshRenderer {
        engine::Ref<engine::Rigidbody> rigidbody;
        engine::Ref<engine::Collider> collider;
        engine::Ref<engine::MeshRenderer> renderer;
    };
    std::vector<RigidBodyAndMeshRenderer> objectList;
    engine::Ref<engine::MeshRenderer> FakeWindow;
    float explodeForce = 100;

    // Stays true after the shards have been destroyed.
    bool IsBroken() const { return isToggle; }
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Task<> ClearShards();
    bool isToggle = false;
    engine::Ref<engine::AudioSource> audioSource;
};
