/*
 * Turns a trap from a MonoAssist event, to which InitTween adds OnUpdate and from which KillAnim
 * removes it. `isHang` makes a repeated call of either do nothing, so the step is not registered
 * twice. OnUpdate asks the virtual Axis and DegreesPerSecond, which is all the hammer variant
 * replaces.
 */
#include "game/world/traps/MonoSelfRotateTrap.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MonoSelfRotateTrap::InitTween() {
    if (isHang) return;
    isHang = true;
    assist_ = MonoAssist::Instance();
    assist_->EventUpdate.Add({this, &MonoSelfRotateTrap::OnUpdate});
}

void MonoSelfRotateTrap::KillAnim() {
    if (!isHang) return;
    isHang = false;
    if (assist_) assist_->EventUpdate.Remove({this, &MonoSelfRotateTrap::OnUpdate});
}

void MonoSelfRotateTrap::OnUpdate() {
    engine::Transform* t = transform();
    // The pivot is its own position, so it turns without moving.
    t->RotateAround(t->position(), Axis(), DegreesPerSecond() * engine::Time::deltaTime());
}

engine::Vector3 MonoSelfRotateTrap::Axis() const {
    switch (rotateAxis) {
    case RotateAxis::Right: return transform()->right();
    case RotateAxis::Up: return transform()->up();
    case RotateAxis::Forward: return transform()->forward();
    }
    return {};
}

engine::Vector3 MonoSelfRotateHammerTrap::Axis() const { return transform()->right(); }
