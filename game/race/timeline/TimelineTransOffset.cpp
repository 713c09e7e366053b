/*
 * Copies the target's pose each update; the car's followOffset is added unrotated, so it runs
 * along the world axes.
 */
#include "game/race/timeline/TimelineTransOffset.h"

void TimelineTransOffset::Update() {
    if (!targetObject) return;
    const engine::Transform& target = *targetObject->transform();
    transform()->SetPositionAndRotation(target.position(), target.rotation());
    if (carObject) carObject->transform()->SetPositionAndRotation(target.position() + followOffset, target.rotation() * rotationOffset);
}
