#include "game/play/AutoplayFinger.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/race/GameManager.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/shop/ItemManager.h"
#include "game/ui/ViewCode.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/world/traps/AbsTrapBase.h"

void AutoplayFinger::Install() {
    engine::GameObject* player = engine::GameObject::Create("autoplay");
    engine::Object::DontDestroyOnLoad(player);
    player->AddComponent<AutoplayFinger>();
}

void AutoplayFinger::FindTraps() {
    engine::GameObject* level = GameManager::Instance()->LevelRoot.get();
    if (level == trapsOf_.get()) return;
    trapsOf_ = level;
    traps_.clear();
    if (!level) return;
    for (AbsTrapBase* trap : level->GetComponentsInChildren<AbsTrapBase>()) traps_.emplace_back(trap);
}

float AutoplayFinger::TargetRatio() const { return 0; }

bool AutoplayFinger::TrapAhead() {
    FindTraps();
    const BikeControlManager* driving = BikeControlManager::I();
    const engine::GameObject* nearest = driving->nearestPoint.get();
    const BikeControl* control = driving->bikeControl.get();
    if (!nearest || !control) return false;
    const engine::Vector2 road = control->currentRoadWidth;  // left and right edge across the nearest point
    for (const auto& trap : traps_) {
        if (!trap || !trap->gameObject()->activeInHierarchy()) continue;
        const engine::Vector3 at = nearest->transform()->InverseTransformPoint(trap->transform()->position());
        if (at.z > 0 && at.z < LookAhead && at.x > road.x - 2 && at.x < road.y + 2) return true;
    }
    return false;
}

void AutoplayFinger::UseNos() {
    // Without NOS the button offers an advert instead. A boost on a clear road: into a pipe or a jump at the
    // boosted speed the vehicle flies off.
    if (ItemManager::Instance()->NOS <= 0 || TrapAhead()) return;
    const BikeControlManager* driving = BikeControlManager::I();
    if (const BikeControl* control = driving->bikeControl.get(); control && control->IsDrivePipe()) return;
    if (driving->levelStruct) {
        const std::vector<LevelProgressNode>& route = driving->levelStruct->LevelProgressNodeList;
        for (std::size_t i = 0; i + 1 < route.size(); ++i)
            if (&route[i] == driving->currentNode && (route[i].IsJump() || route[i + 1].IsJump())) return;
    }
    finger_.TapNos();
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
