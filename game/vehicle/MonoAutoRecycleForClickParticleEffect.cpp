/*
 * Shows one pooled tap effect and returns it after a delay. Play attaches it to the UI root,
 * places it, starts the particles, registers it with InputManager and starts the timer. When the
 * timer ends the object is switched off before it goes back to the pool.
 */
#include "game/vehicle/MonoAutoRecycleForClickParticleEffect.h"

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/vehicle/InputManager.h"

void MonoAutoRecycleForClickParticleEffect::Play(engine::Vector2 pos) {
    engine::Transform* root = AbsUIManagerBase::Instance()->transform();
    transform()->SetParent(root, false);
    transform()->SetAsLastSibling();
    transform()->SetLocalScale(engine::Vector3::one());
    halfScreen = {engine::DeviceInfo::ScreenWidth() * 0.5f, engine::DeviceInfo::ScreenHeight() * 0.5f};
    if (engine::RectTransform* rect = rectTransform()) {
        rect->SetAnchoredPosition3D({0, 0, -295});
        // Pixels from the screen centre become root units: 270 px right of centre at a root scale
        // of 0.5 is 540 units. A zero scale counts as 1 to avoid dividing by it.
        const float scale = root->localScale().y != 0 ? root->localScale().y : 1.0f;
        rect->SetAnchoredPosition((pos - halfScreen) / scale);
    }
    gameObject()->SetActive(true);
    if (particleSystem) particleSystem->Play(true);
    InputManager::Instance()->Enqueue(this);
    StartCoroutine(RecycleLater());
}

engine::Task<> MonoAutoRecycleForClickParticleEffect::RecycleLater() {
    co_await engine::WaitForSeconds(recyleTime);
    gameObject()->SetActive(false);
    InputManager::Instance()->OnRecycleClickEffect(this);
}
