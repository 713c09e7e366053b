#include "game/play/AutoplayFinger.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/shop/ItemManager.h"
#include "game/ui/ViewCode.h"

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

void AutoplayFinger::GoOn() {
    const AbsViewBase* top = VirtualFinger::TopView();
    const float now = engine::Time::unscaledTime();
    if (top != shown_) {
        shown_ = top;
        shownSince_ = now;
    }
    if (now - shownSince_ < ReadTime) return;
    // A lost boss race is skipped rather than retried, so a boss too fast for the finger cannot hold it.
    static const std::pair<const ViewCode*, const char*> onward[] = {
        {&ViewCode::BossPreview, "button_tap_to_continue"}, {&ViewCode::BossLevelWin, "button_tap_to_continue"},
        {&ViewCode::BossLevelLose, "button_skip"},          {&ViewCode::BossList, "button_tap_to_continue"}};
    for (const auto& [screen, button] : onward)
        if (finger_.TapButton(*screen, button)) return;
}

void AutoplayFinger::Update() {
    finger_.EndTap();
    if (!finger_.Hold(TargetRatio())) {
        GoOn();
        return;
    }
    UseNos();
}
