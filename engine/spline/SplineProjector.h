#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineTracer.h"

namespace engine {

// Finds the point of its spline nearest to its own transform, at the start of every physics step and once a
// frame, and puts `targetObject` (when set) there: forward along the spline, up along its normal, moved by
// the motion offset. Without a spline nothing moves and the last result stays.
// A spline that comes back close to itself (a loop's foot beside its exit) has two near points: the
// projector keeps to the stretch around its last result, from the start of a spline newly set, and takes the
// nearest point anywhere else only when that is clearly nearer (the object was moved there).
class SplineProjector : public SplineTracer {
public:
    Ref<GameObject> targetObject;

    void RebuildImmediate() override;

    void OnEnable() override { Enlist(Pass::Projectors); }
    void OnDisable() override { Delist(); }

    // Metres either side of the last result searched first, and how much nearer a point elsewhere must be.
    static constexpr double Reach = 25.0;
    static constexpr float Jump = 10.0f;

private:
    // What the last result was worked out from: the same point on the same curve and range gives it again.
    struct Traced {
        const SplineComputer* spline = nullptr;
        std::uint64_t curve = 0;
        Vector3 point;
        double clipFrom = 0.0, clipTo = 0.0;
        // The point exactly: Vector3's == allows for rounding.
        bool operator==(const Traced& o) const {
            return spline == o.spline && curve == o.curve && point.x == o.point.x && point.y == o.point.y &&
                   point.z == o.point.z && clipFrom == o.clipFrom && clipTo == o.clipTo;
        }
    };
    Traced traced_;
};

}  // namespace engine
