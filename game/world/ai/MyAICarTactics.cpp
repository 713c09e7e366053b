// The opponent's avoidance rays, its speed by rank and its tactics towards the player.
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/race/BossManager.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/ai/MyAICar.h"
#include "game/world/ai/MyCarAIManager.h"

using engine::Vector3;

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float MaxRamGap = 4.0f;  // metres of side gap the ramming push acts on

// +1 when the opponent is on the player's right, so a swerve takes it further from the player.
float AwayFromPlayer(const BikeControl& self, const BikeControl* player) {
    if (!player) return 1;
    const Vector3 toSelf = (self.transform()->position() - player->transform()->position()).normalized();
    return Vector3::Dot(toSelf, player->transform()->right()) > 0 ? 1.0f : -1.0f;
}

}  // namespace

bool MyAICar::IsRayTurn() {
    if (rayGap <= 0) return true;
    ++rayFrame;
    if (rayFrame % (rayGap + 1) != 0) return false;
    rayFrame = 0;
    return true;
}

float MyAICar::RayWeight(HitTargetType hit, float wallWeight) {
    switch (hit) {
        case HitTargetType::None: return 0;
        case HitTargetType::Trap: return wallWeight * 3;
        default: return wallWeight;
    }
}

void MyAICar::RayCheck() {
    if (carController->GroundedNum() < 3 || !IsRayTurn()) return;
    // The rear rays first, then the front ones; AvoidRear alone casts the rear ones.
    static constexpr AvoidanceRay kRays[] = {{-160, 8, false}, {160, 8, false}, {180, 10, false},
                                             {-15, 8, true},   {15, 8, true},   {0, 30, true}};
    const std::span<const AvoidanceRay> rays =
        collisionStrategy == CollisionStrategyType::AvoidRear ? std::span(kRays) : std::span(kRays).subspan(3);
    HitTargetType seen[std::size(kRays)];
    CastAvoidanceRays(rays, seen);
    const HitTargetType* front = seen;
    if (rays.size() == std::size(kRays)) {
        isLeftPlayer = seen[0];
        isRightPlayer = seen[1];
        isBackMid = seen[2];
        front += 3;
    }
    isLeftInside = front[0];
    isRightInside = front[1];
    isMid = front[2];

    const float m = RayWeight(isLeftInside, 6) + RayWeight(isRightInside, -6) + RayWeight(isLeftPlayer, 4) +
                    RayWeight(isRightPlayer, -4);
    const bool clear = std::fabs(m) < 0.01f;
    steerAngle += 1.5f * m + (clear ? angleLerp : angleToForward);
    if (isMid == HitTargetType::Player) {
        steerAngle = 100 * AwayFromPlayer(*carController, playerCarController.get());
    } else if (isMid != HitTargetType::None) {
        if (clear) steerAngle += std::uniform_int_distribution<int>(0, 1)(random) == 0 ? -60.0f : 60.0f;
        else if (std::fabs(m) * 10 < 90) steerAngle += 90 * (m > 0 ? 1.0f : -1.0f);
        else steerAngle += 10 * m;
    }
    steerAngle = std::clamp(steerAngle, -170.0f, 170.0f);
}

HitTargetType MyAICar::SetDirectionRay(float angle, float maxDistance, bool isForward) {
    HitTargetType seen;
    CastAvoidanceRays(std::span<const AvoidanceRay>(std::array{AvoidanceRay{angle, maxDistance, isForward}}),
                      &seen);
    return seen;
}

void MyAICar::CastAvoidanceRays(std::span<const AvoidanceRay> rays, HitTargetType* seen) {
    const engine::Transform* self = carController->transform();
    const Vector3 origin = (carController->COM ? carController->COM->position() : self->position()) + Vector3::up() * 1.5f;
    const Vector3 forward = self->forward(), right = self->right(), up = self->up();
    fan_.resize(rays.size());
    spreads_.resize(rays.size());
    for (std::size_t i = 0; i < rays.size(); ++i) {
        const AvoidanceRay& ray = rays[i];
        const Vector3 F = ray.isForward ? forward : -forward;
        Spread& spread = spreads_[i];
        if (!(spread.angle == ray.angle)) spread = {ray.angle, std::tan((90 - ray.angle) * Pi / 180)};
        const Vector3 aim = std::fabs(ray.angle) > 0.5f ? origin + F + right / spread.cotangent : origin + forward;
        const Vector3 end = origin + (aim - origin).normalized() * ray.maxDistance - up;
        fan_[i].direction = (end - origin).normalized();
        fan_[i].maxDistance = ray.maxDistance;
    }
    // What matters is the nearest hit that is not the opponent's own vehicle: closest-hit rays that pass over
    // the vehicle find it without collecting and sorting every hit, and the rays of one step share one look-up
    // of what lies around the vehicle.
    engine::Physics::RaycastFan(origin, fan_, targetLayer, engine::QueryTriggerInteraction::UseGlobal,
                                carForSelect->transform());
    const engine::Transform* player = playerCarController ? playerCarController->transform() : nullptr;
    for (std::size_t i = 0; i < rays.size(); ++i) seen[i] = Classify(fan_[i], player);
}

HitTargetType MyAICar::Classify(const engine::Physics::FanRay& ray, const engine::Transform* player) const {
    if (!ray.hit) return HitTargetType::None;
    const engine::Collider* collider = ray.hitInfo.collider;
    const int layer = collider->gameObject()->layer;
    if (layer == layerWall) return HitTargetType::Wall;
    if (layer == layerTrap) return HitTargetType::Trap;
    if (layer == layerHitBetweenCar)
        return player && collider->transform()->IsChildOf(player) ? HitTargetType::Player : HitTargetType::AI;
    return HitTargetType::None;
}

void MyAICar::RearSwerve() {
    if (isBackMid == HitTargetType::None) return;
    const float away = AwayFromPlayer(*carController, playerCarController.get());
    // The swerve yaws the vehicle outwards, which keeps its rear ray on the player behind: left to itself it
    // ran on into the kerb and ground along it on two wheels. Near the edge it steers along the road again.
    const engine::Rigidbody* body = Body();
    if (nearsPoint && body) {
        const engine::Transform* road = nearsPoint->transform();
        const float across = road->InverseTransformPoint(carController->transform()->position()).x;
        const float drift = road->InverseTransformDirection(body->velocity()).x * away;
        const engine::Vector2 width = RoadWidth();
        const float room = away > 0 ? width.y - across : across - width.x;
        if (room - std::max(drift, 0.0f) * SwerveLookAhead < SwerveEdgeMargin) return;
    }
    steerAngle = 100 * away;
}

void MyAICar::SpeedChangeByRankNew(float dt) {
    MyCarAIManager* manager = MyCarAIManager::Instance();
    const int player = manager->playerProgress ? manager->playerProgress->Rank() : 0;
    BikeControl& control = *carController;
    if (rank_ < player) {
        control.speedMultiplier = progress_ > 0.85f ? -10.0f : aiInfo.SlowSpeedPercent;
    } else {
        backwardTime += dt;
        if (backwardTime > aiInfo.BehindSecOriSpeed &&
            std::fabs(control.speedMultiplier - aiInfo.UpSpeedPercent) > 1e-5f * std::max(1.0f, std::fabs(aiInfo.UpSpeedPercent))) {
            control.speedMultiplier = aiInfo.UpSpeedPercent;
            backwardTime = 0;
        }
    }
    control.maxSpeed = aiInfo.MaxSpeed * (progress_ > 0.85f ? 0.7f : 1.0f);
}

void MyAICar::ChangeAICarStrategy() {
    if (BossManager::Instance()->isOpenBossLevel) return;
    MyCarAIManager* manager = MyCarAIManager::Instance();
    const int P = manager->playerProgress ? manager->playerProgress->Rank() : 0;
    const int A = rank_;
    const CollisionStrategyType before = collisionStrategy;
    if (P > 2) {
        collisionStrategy = P >= 5 ? CollisionStrategyType::AvoidRear
                                   : A < P ? CollisionStrategyType::Normal : CollisionStrategyType::AvoidFront;
    } else if (A - P == 1 && !manager->isImpactPlayer) {
        manager->isImpactPlayer = true;
        collisionStrategy = CollisionStrategyType::Impact;
    }
    // Only AvoidRear casts the rear rays: what they last saw would swerve the opponent at every step for as long
    // as another strategy lasts (the rammer's, all race), off the road and back again.
    if (before == CollisionStrategyType::AvoidRear && collisionStrategy != before)
        isLeftPlayer = isRightPlayer = isBackMid = HitTargetType::None;
}

void MyAICar::ImpactPlayerCar() {
    MyCarAIManager* manager = MyCarAIManager::Instance();
    BikeControl* player = playerCarController.get();
    if (!manager->isImpactPlayer || manager->isImpacting || progress_ <= 0.2f || !isAllowRun ||
        collisionStrategy != CollisionStrategyType::Impact || !player || player->speed <= 150 || !nearsPoint)
        return;
    const engine::Transform* self = carController->transform();
    const Vector3 D = player->transform()->position() - self->position();
    const Vector3 U = nearsPoint->transform()->up();
    Vector3 T = Vector3::ProjectOnPlane(D, U);
    if (Vector3::Dot(self->forward().normalized(), T.normalized()) > 0.8f) {
        const Vector3 side = player->transform()->right() * 3.0f;
        T = Vector3::Dot(D, self->right()) > 0 ? T - side : T + side;
    }
    const Vector3 S = Vector3::ProjectOnPlane(self->right(), U).normalized();
    // Half the side gap each step, but never more than a road's width of it: with the player far off across a
    // bend or after a respawn the gap is hundreds of metres, and the push threw the rammer off the track.
    const float gap = std::clamp(Vector3::Dot(T, S), -MaxRamGap, MaxRamGap);
    if (engine::Rigidbody* body = Body()) body->AddForce(S * (gap * 0.5f), engine::ForceMode::VelocityChange);
    if (D.magnitude() < 2) manager->isImpacting = true;
}
