#include "game/play/AutoplayFinger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/shop/ItemManager.h"

void AutoplayFinger::Install() {
    engine::GameObject* player = engine::GameObject::Create("autoplay");
    engine::Object::DontDestroyOnLoad(player);
    player->AddComponent<AutoplayFinger>();
}

float AutoplayFinger::TargetRatio() const { return 0; }

void AutoplayFinger::UseNos() {
    // Without NOS the button offers an advert instead.
    if (ItemManager::Instance()->NOS > 0) finger_.TapNos();
}

void AutoplayFinger::Update() {
    finger_.EndTap();
    if (!finger_.Hold(TargetRatio())) return;
    UseNos();
}
