/*
 * Registers the spline components and their plain data types with the field system, naming the
 * members that can be read from a file. Most members are listed directly, while a spline's points
 * go through a reader of their own that ends in SetPoints. Types built on a tracer or a mesh
 * generator list only what they add and name their base for the rest.
 */
#include "engine/spline/SplineModule.h"

#include "engine/assets/Fields.h"
#include "engine/spline/ComponentCall.h"
#include "engine/spline/ExtrudeGenerator.h"
#include "engine/spline/MeshGenerator.h"
#include "engine/spline/RoadGenerator.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplinePositioner.h"
#include "engine/spline/SplineProjector.h"
#include "engine/spline/TubeGenerator.h"

namespace engine {

void RegisterSplineModule() {
    SR_TYPE(SplinePoint, position, tangent, tangent2, normal, size, color);
    // The points are kept as written, in the spline's own `space`, whichever of the two the file gives first.
    SR_TYPE(SplineComputer, splineType, sampleRate, space)
        .Field({"points", [](void* object, const nlohmann::json& value, ReadContext& context) {
                    // Read into a local list first and then moved over in one call, so the spline
                    // is given all its points together.
                    std::vector<SplinePoint> points;
                    ReadValue(points, value, context);
                    auto* spline = static_cast<SplineComputer*>(object);
                    spline->SetPoints(std::move(points), spline->space);
                }});
    SR_TYPE(SplineTracer, spline, motionOffset, clipFrom, clipTo);
    SR_TYPE(SplineProjector, targetObject).Base<SplineTracer>();
    SR_TYPE(SplinePositioner, followTarget, followTargetDistance, direction).Base<SplineTracer>();
    SR_TYPE(ComponentCall, target, method);
    SR_TYPE(SplineFollower, follow, followDuration, onEndReached).Base<SplineTracer>();
    SR_TYPE(MeshGenerator, spline, clipFrom, clipTo, size, color, offset, rotation, uvScale, multithreaded,
            trianglesPerFrame);
    SR_TYPE(RoadGenerator, slices).Base<MeshGenerator>();
    SR_TYPE(TubeGenerator, sides).Base<MeshGenerator>();
    SR_TYPE(ExtrudeGenerator, crossSection, closed, crossSectionEnds, endBlend).Base<MeshGenerator>();
}

}  // namespace engine
