#include "game/world/props/MonoRigidbodyAfterHitGroupSpecialForWindow.h"

#include <chrono>
#include <random>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void MonoRigidbodyAfterHitGroupSpecialForWindow::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    for (auto& shard : objectList)
        if (shard.renderer) shard.renderer->SetEnabled(false);
}

void MonoRigidbodyAfterHitGroupSpecialForWindow::OnTriggerEnter(engine::Collider& other) {
    if (isToggle || !other.gameObject()->CompareTag("CarCollider")) return;
    isToggle = true;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::mt19937 random(static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000));
    std::uniform_real_distribution<float> unit(0, 1);
    const engine::Vector3 direction = other.transform()->forward();
    for (auto& shard : objectList) {
        if (!shard.rigidbody) continue;
        shard.rigidbody->SetIsKinematic(false);
        if (shard.renderer) shard.renderer->SetEnabled(true);
        if (shard.collider) shard.collider->SetEnabled(true);
        shard.rigidbody->AddForceAtPosition(direction * (explodeForce * unit(random)), shard.rigidbody->transform()->position(),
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
