// The opponent's avoidance rays, its speed by rank and its tactics towards the player.
#include <algorithm>
#include <cmath>
#include <random>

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
    if (collisionStrategy == CollisionStrategyType::AvoidRear) {
        isLeftPlayer = SetDirectionRay(-160, 8, false);
        isRightPlayer = SetDirectionRay(160, 8, false);
        isBackMid = SetDirectionRay(180, 10, false);
    }
    isLeftInside = SetDirectionRay(-15, 8, true);
    isRightInside = SetDirectionRay(15, 8, true);
    isMid = SetDirectionRay(0, 30, true);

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
    const engine::Transform* self = carController->transform();
    const Vector3 origin = (carController->COM ? carController->COM->position() : self->position()) + Vector3::up() * 1.5f;
    const Vector3 F = isForward ? self->forward() : -self->forward();
    const Vector3 aim = std::fabs(angle) > 0.5f ? origin + F + self->right() / std::tan((90 - angle) * Pi / 180)
                                                 : origin + self->forward();
    const Vector3 end = origin + (aim - origin).normalized() * maxDistance - self->up();
    // What matters is the nearest hit that is not the opponent's own vehicle: one closest-hit ray that passes
    // over the vehicle finds it without collecting and sorting every hit.
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, (end - origin).normalized(), hit, maxDistance, targetLayer,
                                  engine::QueryTriggerInteraction::UseGlobal, carForSelect->transform()))
        return HitTargetType::None;
    const engine::Transform* player = playerCarController ? playerCarController->transform() : nullptr;
    const int layer = hit.collider->gameObject()->layer;
    if (layer == layerWall) return HitTargetType::Wall;
    if (layer == layerTrap) return HitTargetType::Trap;
    if (layer == layerHitBetweenCar)
        return player && hit.collider->transform()->IsChildOf(player) ? HitTargetType::Player : HitTargetType::AI;
    return HitTargetType::None;
}

void MyAICar::RearSwerve() {
    if (isBackMid == HitTargetType::None) return;
    steerAngle = 100 * AwayFromPlayer(*carController, playerCarController.get());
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
