// What level templates say of splines and the meshes swept along them.
#include "engine/assets/Fields.h"
#include "engine/spline/ExtrudeGenerator.h"
#include "engine/spline/RoadGenerator.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/TubeGenerator.h"

namespace engine {

SR_FIELDS(SplinePoint, position, tangent, tangent2, normal, size, color)
SR_FIELDS(MeshGenerator, spline, clipFrom, clipTo, size, color, offset, rotation, uvScale, multithreaded, trianglesPerFrame)
SR_COMPONENT_BASE(RoadGenerator, MeshGenerator, slices)
SR_COMPONENT_BASE(ExtrudeGenerator, MeshGenerator, crossSection, closed)
SR_COMPONENT_BASE(TubeGenerator, MeshGenerator, sides)

namespace {

// The points are written in the spline's own space, whichever the template names.
const bool splineComputer = [] {
    detail::RegisterComponent<SplineComputer>();
    return detail::RegisterFields<SplineComputer>(
        "SplineComputer",
        {detail::MakeField<SplineComputer>("splineType", &SplineComputer::splineType),
         detail::MakeField<SplineComputer>("sampleRate", &SplineComputer::sampleRate),
         detail::MakeField<SplineComputer>("space", &SplineComputer::space),
         {"points", [](void* object, const nlohmann::json& value, ReadContext& context) {
              std::vector<SplinePoint> points;
              ReadValue(points, value, context);
              auto* spline = static_cast<SplineComputer*>(object);
              spline->SetPoints(std::move(points), spline->space);
          }}});
}();

}  // namespace

}  // namespace engine
