#pragma once

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// The path assist's curve: a quadratic Bezier as a chain of oriented points.
namespace BezierUtilsTool {

// (1 − t)² p0 + 2 (1 − t) t p1 + t² p2.
engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);

// `segmentNum` new objects "{nameTemplate}_{i}" under `root` along the curve from `startPoint` (not itself a
// point) over `controlPoint` to `endPoint`, each facing the next and rolled a further share of `finalZ`.
std::vector<engine::Transform*> GetBeizerTRList(const engine::Transform& startPoint, engine::Vector3 controlPoint,
                                                const engine::Transform& endPoint, int segmentNum, float finalZ,
                                                const std::string& nameTemplate, engine::Transform& root);

}  // namespace BezierUtilsTool
