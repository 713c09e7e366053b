/*
 * Swaps an intact pane for loose shards when a collider tagged CarCollider first enters. The
 * shards' renderers are off from Awake; the hit frees, shows and pushes the shards, hides the pane
 * and starts a coroutine that destroys them after ShardLife seconds. isToggle is set before any of
 * this, so later hits change nothing.
 */
#include "game/world/props/MonoRigidbodyAfterHitGroupSpecialForWindow.h"

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void MonoRigidbodyAfterHitGroupSpecialForWindow::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    for (auto& shard : objectList)
        if (shard.renderer) shard.renderer->SetEnabled(false);
}

void MonoRigidbodyAfterHitGroupSpecialForWindow::OnTriggerEnter(engine::Collider& other) {
    if (isToggle || !other.gameObject()->CompareTag("CarCollider")) return;
    isToggle = true;
    const engine::Vector3 direction = other.transform()->forward();
    // The game's seeded random numbers, so a replayed race breaks the same way.
    for (auto& shard : objectList) {
        if (!shard.rigidbody) continue;
        shard.rigidbody->SetIsKinematic(false);
        if (shard.renderer) shard.renderer->SetEnabled(true);
        if (shard.collider) shard.collider->SetEnabled(true);
        // The push runs along the vehicle's forward with a fresh random share for each shard: a
        // draw of 0.25 with explodeForce 100 gives an impulse of 25.
        shard.rigidbody->AddForceAtPosition(direction * (explodeForce * engine::Random::value()), shard.rigidbody->transform()->position(),
                                            engine::ForceMode::Impulse);
    }
    if (audioSource) audioSource->Play();
    if (FakeWindow) FakeWindow->SetEnabled(false);
    StartCoroutine(ClearShards());
}

engine::Task<> MonoRigidbodyAfterHitGroupSpecialForWindow::ClearShards() {
    co_await engine::WaitForSeconds(ShardLife);
    for (auto& shard : objectList)
        if (shard.rigidbody) engine::Object::Destroy(shard.rigidbody->gameObject());
}
