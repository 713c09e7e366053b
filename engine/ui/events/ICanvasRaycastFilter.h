#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// A component that lets pointer hits through, or not, for the graphics on its object and below it.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
