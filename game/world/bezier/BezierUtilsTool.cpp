/*
 * Samples a quadratic curve at equal steps of t and creates one object per sample. A point can
 * only be aimed once its successor exists, so each pass of the loop places one point and orients
 * the one before it.
 */
#include "game/world/bezier/BezierUtilsTool.h"

#include "engine/core/GameObject.h"

namespace BezierUtilsTool {

engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

std::vector<engine::Transform*> GetBeizerTRList(const engine::Transform& startPoint, engine::Vector3 controlPoint,
                                                const engine::Transform& endPoint, int segmentNum, float finalZ,
                                                const std::string& nameTemplate, engine::Transform& root) {
    std::vector<engine::Transform*> points;
    for (int i = 1; i <= segmentNum; ++i) {
        engine::Transform* point =
            engine::GameObject::Create(nameTemplate + "_" + std::to_string(i), &root)->transform();
        point->SetPosition(CalculateCubicBezierPoint(static_cast<float>(i) / static_cast<float>(segmentNum),
                                                     startPoint.position(), controlPoint, endPoint.position()));
        points.push_back(point);
        if (i >= 2) {
            // LookAt sets the whole rotation, so the roll has to come after it. With finalZ 30 and
            // 10 segments, point 1 gets 6 degrees at i = 2.
            engine::Transform* before = points[static_cast<std::size_t>(i) - 2];
            before->LookAt(*point);
            before->Rotate(engine::Vector3::forward(), finalZ * static_cast<float>(i) / static_cast<float>(segmentNum));
        }
        // The last point has nothing to face, so it takes its predecessor's rotation, roll
        // included, and adds one share.
        if (i == segmentNum) {
            if (i >= 2) point->SetRotation(points[static_cast<std::size_t>(i) - 2]->rotation());
            point->Rotate(engine::Vector3::forward(), finalZ / static_cast<float>(segmentNum));
        }
    }
    return points;
}

}  // namespace BezierUtilsTool
