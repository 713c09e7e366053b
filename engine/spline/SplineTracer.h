#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineSample.h"

namespace engine {

class Transform;

// What projectors, positioners and followers share: a spline, a range of it to keep to, the last sample
// taken and a motion offset applied to the pose they write.
class SplineTracer : public Component {
public:
    Ref<SplineComputer> spline;
    // In the spline's frame: x along its right, y along its up.
    Vector2 motionOffset;
    // The part of the spline to keep to, as percents.
    double clipFrom = 0.0;
    double clipTo = 1.0;

    const SplineSample& result() const { return result_; }
    double percent() const { return result_.percent; }
    // Updates the result and the driven pose now instead of at the next pass.
    virtual void RebuildImmediate() = 0;

protected:
    // The sample's pose, moved by the motion offset, onto `target`; not written again while neither it nor
    // the target has changed since the last write.
    void ApplyMotion(Transform& target);
    // Samples the spline at `percent` (clipped) and puts this object there; without a spline only the
    // percent is kept. The same percent of the same curve is not sampled again.
    void PlaceAt(double percent);
    double Clip(double percent) const;
    void SetResult(const SplineSample& sample);

    // Projectors and positioners are traced at the start of every physics step and once a frame after the
    // update hooks; all projectors first, so a positioner reads the percent its projector has just found.
    enum class Pass { Projectors, Positioners };
    void Enlist(Pass pass);
    void Delist();

private:
    SplineSample result_;
    // What PlaceAt last sampled.
    struct Placed {
        const SplineComputer* spline = nullptr;
        std::uint64_t curve = 0;
        double percent = 0.0;
    } placed_;
    // What ApplyMotion last wrote, and the target's change stamp just after: the same stamp means nothing has
    // moved the target (or its parents) since.
    struct Applied {
        const Transform* target = nullptr;
        std::uint64_t stamp = 0;
        Vector3 position, forward, up;
        Vector2 offset;
        // The pose was worked out from exactly this sample and offset: Vector3's == allows for rounding.
        bool From(const SplineSample& sample, Vector2 motion) const;
    } applied_;
};

}  // namespace engine
