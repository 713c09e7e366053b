/*
 * Keeps for each object a point that circles its centre, and places the object at that point plus
 * a shift along the axis. The shift is not fed back into the stored point, so bobbing leaves the
 * circle undisturbed. The lists are matched by index, and Awake sizes the two private ones.
 */
#include "game/world/movers/MonoSelfRotateAroundSplineBaseOnObjectController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"

void MonoSelfRotateAroundSplineBaseOnObjectController::Awake() {
    moveProgressList.assign(SonTransformArray.size(), 0);
    rotationList.clear();
    for (auto& son : SonTransformArray) rotationList.push_back(son ? son->position() : engine::Vector3());
}

void MonoSelfRotateAroundSplineBaseOnObjectController::Update() {
    const float dt = engine::Time::deltaTime();
    // The shortest list sets the limit: an object lacking an entry in one of them is not moved.
    const std::size_t n = std::min({SonTransformArray.size(), centerV3List.size(), forwardV3List.size(), angleSpeedList.size(),
                                    moveSpeedList.size(), moveDirectionList.size(), rotationList.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector3 axis = forwardV3List[i];
        // Turns the arm from the centre to the point, then adds the centre back; 60 degrees per
        // second over 0.02 s makes 1.2 degrees.
        rotationList[i] = centerV3List[i] + engine::Quaternion::AngleAxis(angleSpeedList[i] * dt, axis) * (rotationList[i] - centerV3List[i]);
        // Taken before the step below, so the shift uses the progress as the last frame left it.
        const float p = moveProgressList[i];
        moveProgressList[i] += moveDirectionList[i] ? dt : -dt;
        // Progress changes by one a second and turns just past 1 and -1, so a full swing lasts
        // about four seconds.
        if (moveProgressList[i] > 1) moveDirectionList[i] = 0;
        if (moveProgressList[i] < -1) moveDirectionList[i] = 1;
        if (SonTransformArray[i]) SonTransformArray[i]->SetPosition(rotationList[i] + axis * (moveSpeedList[i] * p));
    }
}
