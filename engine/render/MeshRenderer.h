#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the object's MeshFilter mesh with its materials (material i for submesh i; one mesh has one submesh,
// so extra materials draw the same triangles again, as an outline or overlay pass would).
class MeshRenderer : public Renderer {};

}  // namespace engine
