#include "game/play/AutoplayFinger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "game/race/GameManager.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/shop/ItemManager.h"
#include "game/ui/AbsViewBase.h"
#include "game/ui/ViewCode.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/world/belts/MonoSpeedBelt.h"
#include "game/world/traps/AbsTrapBase.h"
#include "game/world/traps/MonoLineRollingTrap.h"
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
    bars_.clear();
    belts_.clear();
    placed_.clear();
    waitingFor_ = nullptr;
    nodeStarts_.clear();
    if (!level) return;
    for (MonoSpeedBelt* belt : level->GetComponentsInChildren<MonoSpeedBelt>()) belts_.emplace_back(belt);
    const std::vector<AbsTrapBase*> traps = level->GetComponentsInChildren<AbsTrapBase>();
    for (AbsTrapBase* trap : traps) {
        if (auto* bar = dynamic_cast<MonoSelfRotateTrap*>(trap)) bars_.emplace_back(bar);
    }
    const auto* route = level->GetComponent<MonoLevelStructForCar2>();
    if (!route) return;
    const std::vector<LevelProgressNode>& nodes = route->LevelProgressNodeList;
    float start = 0;
    for (const LevelProgressNode& node : nodes) {
        nodeStarts_.push_back(start);
        start += node.spline ? static_cast<float>(node.spline->CalculateLength()) : node.length;
    }
    // Each collider on the road stretch whose line passes nearest to it; none stands in a jump's flight.
    for (AbsTrapBase* trap : traps) {
        for (const auto& collider : trap->colliderList) {
            if (!collider) continue;
            const engine::Vector3 centre = collider->bounds().center;
            PlacedCollider best;
            float nearest = OnRoadAtMost;
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                const engine::SplineComputer* spline = nodes[i].spline.get();
                if (!spline) continue;
                const engine::SplineSample sample = spline->Project(centre);
                const engine::Vector3 line = sample.position + sample.up * nodes[i].offsetY;
                const float distance = (centre - line).magnitude();
                if (distance >= nearest) continue;
                nearest = distance;
                best = {trap, collider, nodeStarts_[i] + static_cast<float>(spline->CalculateLength(0, sample.percent)), line,
                        sample.right(), sample.up, nodes[i].RoadWidthAt(sample.percent)};
            }
            if (best.trap) placed_.push_back(best);
        }
    }
}

std::optional<float> AutoplayFinger::AlongRoute() const {
    const BikeControlManager* driving = BikeControlManager::I();
    const auto [here, next] = RouteHere();
    const engine::SplineProjector* projector = driving->carProjector.get();
    if (!here || here->IsJump() || !projector || projector->spline.get() != here->spline.get()) return std::nullopt;
    const std::vector<LevelProgressNode>& route = driving->levelStruct->LevelProgressNodeList;
    const auto index = static_cast<std::size_t>(here - route.data());
    if (index >= nodeStarts_.size()) return std::nullopt;
    return nodeStarts_[index] + static_cast<float>(here->spline->CalculateLength(0, projector->percent()));
}

std::vector<AutoplayFinger::Span> AutoplayFinger::TrapsAhead(float ahead, engine::Vector2& road) {
    FindTraps();
    std::vector<Span> spans;
    const BikeControl* control = BikeControlManager::I()->bikeControl.get();
    const std::optional<float> here = AlongRoute();
    if (!control || !here) return spans;
    road = control->currentRoadWidth;  // left and right edge across the nearest point
    const float speed = std::max(control->speed / 3.6f, RestartSpeed);  // m/s
    for (const PlacedCollider& placed : placed_) {
        const float distance = placed.along - *here;
        // Where it stood at the start, give or take what a trap reaches: far off, it is not looked at.
        if (distance > ahead + OnRoadAtMost || distance < -OnRoadAtMost) continue;
        if (!placed.trap || !placed.collider || !placed.trap->gameObject()->activeInHierarchy()) continue;
        const engine::Bounds bounds = placed.collider->bounds();
        const float reach = Reach(bounds);
        const engine::Vector3 offset = bounds.center - placed.origin;
        // Only what stands in the road up to a rider's height, from just behind to `ahead` metres on.
        if (distance < -reach - 2 || distance > ahead || engine::Vector3::Dot(offset, placed.up) - bounds.extents.y > RiderHeight) continue;
        // A roller runs on across the road until the vehicle is there: what it covers while the vehicle passes.
        const float in = std::max(distance - reach - VehicleHalfLength, 0.0f) / speed;
        Span span = Covered(placed, bounds, in - PassageSlack, (distance + reach + VehicleHalfLength) / speed + PassageSlack);
        span.in = in;
        span.passing = (2 * (reach + VehicleHalfLength)) / speed;
        if (span.to < placed.road.x || span.from > placed.road.y) continue;
        spans.push_back(span);
        road = {std::max(road.x, placed.road.x), std::min(road.y, placed.road.y)};
    }
    return spans;
}

float AutoplayFinger::Reach(const engine::Bounds& bounds) {
    // Whatever way a bar or a swing turns, it reaches its half diagonal round its centre.
    const engine::Vector3 e = bounds.extents;
    return std::sqrt(e.x * e.x + e.z * e.z);
}

AutoplayFinger::Span AutoplayFinger::Covered(const PlacedCollider& placed, const engine::Bounds& bounds, float from,
                                             float to) {
    float reach = Reach(bounds);
    const engine::Vector3 offset = bounds.center - placed.origin;
    const auto* roller = dynamic_cast<const MonoLineRollingTrap*>(placed.trap.get());
    if (roller && !roller->root) roller = nullptr;
    // A roller turns about its own axis along the road: across it, it reaches the half diagonal of its section.
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(placed.collider.get()); roller && box) {
        const engine::Vector3 size = engine::Vector3::Scale(box->size, box->transform()->lossyScale());
        const int axis = static_cast<int>(roller->rotateAxis);
        const float a = size[(axis + 1) % 3], b = size[(axis + 2) % 3];
        reach = std::sqrt(a * a + b * b) / 2;
    }
    Span span{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    span.placed = roller ? &placed : nullptr;
    // What stands still covers now what it covers then.
    if (!roller) from = to = 0;
    for (float s = std::max(from, 0.0f); s <= std::max(to, 0.0f); s += PassageStep) {
        const engine::Vector3 moved = roller ? roller->PositionIn(s) - roller->root->position() : engine::Vector3{};
        const float across = engine::Vector3::Dot(offset + moved, placed.right);
        span.from = std::min(span.from, across - reach);
        span.to = std::max(span.to, across + reach);
    }
    return span;
}

bool AutoplayFinger::BrakingClears(const Span& span, float x, float speed) {
    if (!span.placed || !span.placed->collider) return false;
    const engine::Bounds bounds = span.placed->collider->bounds();
    // The latest the vehicle gets there braking all the way; one that stops short can wait as long as it takes.
    const float distance = span.in * speed;
    const float squared = speed * speed - 2 * BrakeDeceleration * distance;
    const float latest = squared > 0 ? (speed - std::sqrt(squared)) / BrakeDeceleration : span.in + BrakeWaitAtMost;
    for (float t = span.in + PassageStep; t <= latest; t += PassageStep) {
        const Span then = Covered(*span.placed, bounds, t - PassageSlack, t + span.passing + PassageSlack);
        if (x + VehicleHalfWidth + PassMargin < then.from || x - VehicleHalfWidth - PassMargin > then.to) return true;
    }
    return false;
}

bool AutoplayFinger::InTheWay(const Span& span, float x, float speed, float goOn) {
    const auto covers = [x](const Span& passage) {
        return x + VehicleHalfWidth > passage.from && x - VehicleHalfWidth < passage.to;
    };
    if (covers(span)) return true;
    if (!span.placed || !span.placed->collider || goOn <= speed) return false;
    // Faster, the vehicle is there sooner, where the roller is on its way to.
    const float sooner = speed / goOn, in = span.in * sooner;
    return covers(Covered(*span.placed, span.placed->collider->bounds(), in - PassageSlack,
                          in + span.passing * sooner + PassageSlack));
}

float AutoplayFinger::GoOnSpeed(const BikeControl& control, float speed) {
    FindTraps();
    const engine::CapsuleCollider* body = control.capsuleCollider.get();
    if (!body) return speed;
    const engine::Bounds vehicle = body->bounds();
    for (const auto& belt : belts_) {
        const engine::Collider* volume = belt ? belt->gameObject()->GetComponent<engine::Collider>() : nullptr;
        if (volume && belt->gameObject()->activeInHierarchy() && volume->bounds().Intersects(vehicle))
            speed = std::max(speed, belt->maxAddSpeed / 3.6f);
    }
    return speed;
}

bool AutoplayFinger::Racing() {
    const AbsViewBase* top = VirtualFinger::TopView();
    return top && ViewCode::Same(top->ViewCode_, &ViewCode::Game) && BikeControlManager::I()->isControl;
}

bool AutoplayFinger::BarInTheWay() {
    FindTraps();
    const BikeControlManager* driving = BikeControlManager::I();
    const engine::GameObject* nearest = driving->nearestPoint.get();
    const BikeControl* control = driving->bikeControl.get();
    if (!nearest || !control) return false;
    const engine::Transform& frame = *nearest->transform();
    const float across = frame.InverseTransformPoint(control->transform()->position()).x;
    const float speed = std::max(control->speed / 3.6f, RestartSpeed);  // m/s
    for (const auto& ref : bars_) {
        const MonoSelfRotateTrap* bar = ref.get();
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

float AutoplayFinger::PipeLeft() {
    const BikeControlManager* driving = BikeControlManager::I();
    const BikeControl* control = driving->bikeControl.get();
    const engine::SplineProjector* projector = driving->carProjector.get();
    // Handed on to the road after it, the vehicle rides the pipe's last metres: out soon.
    if (!control || !control->IsDrivePipe() || !projector || !projector->spline ||
        !projector->spline->gameObject()->CompareTag(control->pipeStr))
        return 0;
    const double left = projector->spline->CalculateLength(projector->percent(), 1.0);
    return static_cast<float>(left) / std::max(control->speed / 3.6f, RestartSpeed);
}

AutoplayFinger::Aim AutoplayFinger::Steer() {
    const BikeControl* control = BikeControlManager::I()->bikeControl.get();
    if (!control || NearJump()) return {};
    engine::Vector2 road;
    std::vector<Span> spans = TrapsAhead(std::max(control->speed / 3.6f * DodgeSeconds, DodgeAtLeast), road);
    if (spans.empty()) return {};
    const engine::Vector2 here = control->currentRoadWidth;
    if (road.y <= road.x || here.y <= here.x) return {};
    // The ways between the traps' spans, a margin in from each edge: of those the vehicle fits through, the
    // one it reaches with the least move across (at racing speed it crosses the road slowly), else the widest.
    const engine::GameObject* nearest = BikeControlManager::I()->nearestPoint.get();
    const float x = nearest ? nearest->transform()->InverseTransformPoint(control->transform()->position()).x : 0;
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    float widest = 0, aim = 0, from = road.x + EdgeMargin;
    float leastMove = std::numeric_limits<float>::max();
    auto consider = [&](float to) {
        if (leastMove == std::numeric_limits<float>::max() && to - from > widest) {
            widest = to - from;
            aim = (from + to) / 2;
        }
        const float room = (to - from) / 2 - VehicleHalfWidth - PassMargin;
        if (room < 0) return;
        const float at = std::clamp(x, (from + to) / 2 - room, (from + to) / 2 + room);
        if (std::fabs(at - x) < leastMove) {
            leastMove = std::fabs(at - x);
            aim = at;
        }
    };
    for (const Span& span : spans) {
        consider(std::min(span.from, road.y - EdgeMargin));
        from = std::max(from, span.to);
    }
    consider(road.y - EdgeMargin);
    if (widest <= 0 && leastMove == std::numeric_limits<float>::max()) {
        // No way round: along the edge farthest from what blocks, where a turning bar sweeps by quickest.
        auto clearance = [&spans](float edge) {
            float least = std::numeric_limits<float>::max();
            for (const Span& span : spans) least = std::min(least, std::fabs(edge - (span.from + span.to) / 2));
            return least;
        };
        const float left = road.x + EdgeMargin, right = road.y - EdgeMargin;
        aim = clearance(left) > clearance(right) ? left : right;
    }
    // A roller the vehicle would meet where it is now, with the way round farther than it gets across by then:
    // braking, it gets there once the roller is by. Once braking for a roller, the finger waits on for it while
    // it is in the way (a belt can speed the vehicle up meanwhile; changing its mind then, it meets it).
    const float pipe = PipeLeft();
    const float speed = std::max(control->speed / 3.6f, RestartSpeed);
    const PlacedCollider* waitFor = nullptr;
    // A roller the finger is up for must be by at the speed the vehicle is soon back at once the finger is down
    // (looked up only while it is up for one).
    const float goOn = waitingFor_ ? GoOnSpeed(*control, speed) : speed;
    for (const Span& span : spans) {
        if (!span.placed) continue;
        const bool waiting = span.placed == waitingFor_;
        if (!InTheWay(span, x, speed, waiting ? goOn : speed)) continue;
        if (waiting || (std::fabs(aim - x) > CrossSpeed * std::max(span.in - pipe, 0.0f) && BrakingClears(span, x, speed)))
            waitFor = span.placed;
    }
    waitingFor_ = waitFor;
    // The finger's ratio is taken across the road where the vehicle is.
    return {std::clamp(2 * (aim - here.x) / (here.y - here.x) - 1, -1.0f, 1.0f), waitFor != nullptr};
}

void AutoplayFinger::UseNos() {
    // Without NOS the button offers an advert instead. A boost on a clear road: into a pipe or a jump at the
    // boosted speed the vehicle flies off.
    engine::Vector2 road;
    if (ItemManager::Instance()->NOS <= 0 || !TrapsAhead(LookAhead, road).empty()) return;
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
    const Aim aim = Steer();
    if (VirtualFinger::Pad() && Racing() && (aim.wait || BarInTheWay())) {
        finger_.Lift();
        return;
    }
    if (!finger_.Hold(aim.ratio)) {
        GoOn();
        return;
    }
    UseNos();
}
