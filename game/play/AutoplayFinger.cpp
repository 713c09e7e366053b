#include "game/play/AutoplayFinger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/race/GameManager.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/shop/ItemManager.h"
#include "game/ui/AbsViewBase.h"
#include "game/ui/ViewCode.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/world/traps/AbsTrapBase.h"
#include "game/world/traps/MonoSelfRotateTrap.h"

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

std::vector<AutoplayFinger::Span> AutoplayFinger::TrapsAhead(float ahead) {
    FindTraps();
    std::vector<Span> spans;
    const BikeControlManager* driving = BikeControlManager::I();
    const engine::GameObject* nearest = driving->nearestPoint.get();
    const BikeControl* control = driving->bikeControl.get();
    if (!nearest || !control) return spans;
    const engine::Vector2 road = control->currentRoadWidth;  // left and right edge across the nearest point
    const engine::Transform& frame = *nearest->transform();
    for (const auto& trap : traps_) {
        if (!trap || !trap->gameObject()->activeInHierarchy()) continue;
        for (const auto& collider : trap->colliderList) {
            if (!collider) continue;
            const engine::Bounds bounds = collider->bounds();
            const engine::Vector3 at = frame.InverseTransformPoint(bounds.center);
            // Whatever way a bar or a swing turns, it reaches its half diagonal round its centre.
            const engine::Vector3 e = bounds.extents;
            const float reach = std::sqrt(e.x * e.x + e.z * e.z);
            // Only what stands in the road up to a rider's height, from just behind to `ahead` metres on.
            if (at.z < -reach - 2 || at.z > ahead || at.y - e.y > RiderHeight) continue;
            if (at.x + reach < road.x || at.x - reach > road.y) continue;
            spans.push_back({at.x - reach, at.x + reach});
        }
    }
    return spans;
}

bool AutoplayFinger::BarInTheWay() {
    FindTraps();
    const BikeControlManager* driving = BikeControlManager::I();
    const engine::GameObject* nearest = driving->nearestPoint.get();
    const BikeControl* control = driving->bikeControl.get();
    // Only racing: the home screen's press that starts the race is never held back.
    const AbsViewBase* top = VirtualFinger::TopView();
    if (!top || !ViewCode::Same(top->ViewCode_, &ViewCode::Game) || !driving->isControl || !nearest || !control)
        return false;
    const engine::Transform& frame = *nearest->transform();
    const float across = frame.InverseTransformPoint(control->transform()->position()).x;
    // m/s; from a standstill the vehicle is soon this fast again
    const float speed = std::max(control->speed / 3.6f, RestartSpeed);
    for (const auto& trap : traps_) {
        const auto* bar = dynamic_cast<const MonoSelfRotateTrap*>(trap.get());
        if (!bar || !bar->gameObject()->activeInHierarchy()) continue;
        const engine::Vector3 axis = bar->Axis();
        if (std::fabs(engine::Vector3::Dot(axis, frame.up())) < 0.9f) continue;  // a wheel standing up
        for (const auto& collider : bar->colliderList) {
            const auto* box = dynamic_cast<const engine::BoxCollider*>(collider.get());
            if (!box) continue;
            const engine::Transform& t = *box->transform();
            const engine::Vector3 size = engine::Vector3::Scale(box->size, t.lossyScale());
            const bool alongX = size.x >= size.z;
            const float half = (alongX ? size.x : size.z) / 2;
            const engine::Vector3 centre = t.TransformPoint(box->center);
            const engine::Vector3 at = frame.InverseTransformPoint(centre);
            if (std::fabs(at.x - across) - VehicleHalfWidth >= half) continue;  // passes beside its circle
            const float enter = (at.z - half - VehicleHalfLength) / speed;
            const float leave = (at.z + half + VehicleHalfLength) / speed;
            if (leave < 0 || enter > BarForesight) continue;
            // The bar's points as it turns, against the vehicle's body where it will be then.
            const engine::Vector3 direction = alongX ? t.right() : t.forward();
            for (float s = std::max(enter, 0.0f); s <= leave; s += engine::Time::fixedDeltaTime()) {
                const engine::Vector3 then =
                    engine::Quaternion::AngleAxis(bar->DegreesPerSecond() * s, axis) * direction;
                for (int i = -BarSamples; i <= BarSamples; ++i) {
                    const engine::Vector3 p = frame.InverseTransformPoint(
                        centre + then * (half * static_cast<float>(i) / BarSamples));
                    if (std::fabs(p.x - across) < VehicleHalfWidth && std::fabs(p.z - speed * s) < VehicleHalfLength)
                        return true;
                }
            }
        }
    }
    return false;
}

AutoplayFinger::NodesHere AutoplayFinger::RouteHere() {
    const BikeControlManager* driving = BikeControlManager::I();
    if (!driving->levelStruct || !driving->currentNode) return {};
    const std::vector<LevelProgressNode>& route = driving->levelStruct->LevelProgressNodeList;
    for (std::size_t i = 0; i < route.size(); ++i)
        if (&route[i] == driving->currentNode) return {&route[i], i + 1 < route.size() ? &route[i + 1] : nullptr};
    return {};
}

bool AutoplayFinger::NearJump() {
    const auto [here, next] = RouteHere();
    if (!here) return false;
    if (here->IsJump()) return true;
    if (!next || !next->IsJump()) return false;
    const BikeControlManager* driving = BikeControlManager::I();
    const double along = driving->carProjector ? driving->carProjector->percent() : 0;
    return (1 - along) * here->length < JumpRunUp;
}

float AutoplayFinger::TargetRatio() {
    const BikeControl* control = BikeControlManager::I()->bikeControl.get();
    if (!control || NearJump()) return 0;
    std::vector<Span> spans = TrapsAhead(DodgeAhead);
    if (spans.empty()) return 0;
    // The widest way between the traps' spans, a margin in from each edge.
    const engine::Vector2 road = control->currentRoadWidth;
    if (road.y <= road.x) return 0;
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    float best = 0, aim = 0, from = road.x + EdgeMargin;
    auto consider = [&](float to) {
        if (to - from > best) {
            best = to - from;
            aim = (from + to) / 2;
        }
    };
    for (const Span& span : spans) {
        consider(std::min(span.from, road.y - EdgeMargin));
        from = std::max(from, span.to);
    }
    consider(road.y - EdgeMargin);
    if (best <= 0) {
        // No way round: along the edge farthest from what blocks, where a turning bar sweeps by quickest.
        auto clearance = [&spans](float x) {
            float least = std::numeric_limits<float>::max();
            for (const Span& span : spans) least = std::min(least, std::fabs(x - (span.from + span.to) / 2));
            return least;
        };
        const float left = road.x + EdgeMargin, right = road.y - EdgeMargin;
        aim = clearance(left) > clearance(right) ? left : right;
    }
    return std::clamp(2 * (aim - road.x) / (road.y - road.x) - 1, -1.0f, 1.0f);
}

void AutoplayFinger::UseNos() {
    // Without NOS the button offers an advert instead. A boost on a clear road: into a pipe or a jump at the
    // boosted speed the vehicle flies off.
    if (ItemManager::Instance()->NOS <= 0 || !TrapsAhead(LookAhead).empty()) return;
    const BikeControlManager* driving = BikeControlManager::I();
    if (const BikeControl* control = driving->bikeControl.get(); control && control->IsDrivePipe()) return;
    if (const auto [here, next] = RouteHere(); here && next && (here->IsJump() || next->IsJump())) return;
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
    const float ratio = TargetRatio();
    if (VirtualFinger::Pad() && BarInTheWay()) {
        finger_.Lift();
        return;
    }
    if (!finger_.Hold(ratio)) {
        GoOn();
        return;
    }
    UseNos();
}
