/*
 * Treats the route as an ordered list of stretches whose shares make up one lap. IndexOf finds the
 * stretch for a spline, Progress turns that index and a percent into a lap share, and CheckRoute
 * rejects lists on which this sum would not hold.
 */
#include "game/race/route/MonoLevelStructForCar2.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/ContentError.h"

const std::vector<engine::Ref<MonoFlyForCar2>>& MonoLevelStructForCar2::AllFly() {
    // A separate flag, so a route without jumps is not searched again on each call. Stretches
    // added after the first call are not picked up.
    if (!allFlyBuilt_) {
        for (const LevelProgressNode& node : LevelProgressNodeList) {
            if (node.fly) allFly_.push_back(node.fly);
        }
        allFlyBuilt_ = true;
    }
    return allFly_;
}

bool MonoLevelStructForCar2::isFlying() {
    for (const auto& fly : AllFly()) {
        if (fly && fly->isPlayerFlying) return true;
    }
    return false;
}

float MonoLevelStructForCar2::Progress(int nodeIndex, double percent) const {
    nodeIndex = std::max(nodeIndex, 0);
    float sum = 0;
    for (int i = 0; i < nodeIndex && i < static_cast<int>(LevelProgressNodeList.size()); ++i) {
        sum += LevelProgressNodeList[i].proportion;
    }
    if (nodeIndex < static_cast<int>(LevelProgressNodeList.size())) {
        // With shares 0.2, 0.3 and 0.5, index 1 at percent 0.5 gives 0.2 + 0.15 = 0.35. An index
        // past the end skips this and returns the sum of all shares.
        sum += LevelProgressNodeList[nodeIndex].proportion * static_cast<float>(percent);
    }
    return sum;
}

int MonoLevelStructForCar2::IndexOf(const engine::SplineComputer* spline) const {
    for (int i = 0; i < static_cast<int>(LevelProgressNodeList.size()); ++i) {
        // The null test matters: a jump with no spline laid out yet returns null from GetSpline
        // and would otherwise match a null argument.
        if (spline && LevelProgressNodeList[i].GetSpline() == spline) return i;
    }
    return -1;
}

void MonoLevelStructForCar2::CheckRoute(std::string_view levelName) const {
    const std::string file(levelName);
    if (LevelProgressNodeList.empty()) {
        throw engine::ContentError(file, "LevelProgressNodeList", "the route has no stretch");
    }
    float shares = 0;
    for (std::size_t i = 0; i < LevelProgressNodeList.size(); ++i) {
        const LevelProgressNode& node = LevelProgressNodeList[i];
        const std::string at = "LevelProgressNodeList[" + std::to_string(i) + "]";
        // Both ends of a width curve count: the lateral target divides by the width.
        for (float t : {0.0f, 1.0f}) {
            const engine::Vector2 w = node.RoadWidthAt(t);
            // Left is negative, so -4 to 4 is 8 wide. The negated comparison also refuses a width
            // that is not a number.
            if (!(w.y - w.x > 0)) {
                throw engine::ContentError(file, at + ".roadWidth",
                                           "the road has no width (" + std::to_string(w.x) + " to " +
                                               std::to_string(w.y) + ")");
            }
        }
        if (!node.IsJump() && !node.spline) throw engine::ContentError(file, at + ".spline", "a road stretch needs a spline");
        shares += node.proportion;
    }
    // Leaves room for rounding: three shares of 0.3333 pass, three of 0.33 do not.
    if (std::fabs(shares - 1.0f) > 1e-3f) {
        throw engine::ContentError(file, "LevelProgressNodeList", "the stretches' proportion add up to " +
                                                                     std::to_string(shares) + ", not 1");
    }
}

