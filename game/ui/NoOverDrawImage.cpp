/*
 * Clears the vertex helper and adds nothing, leaving an empty mesh.
 */
#include "game/ui/NoOverDrawImage.h"

#include "engine/ui/graphics/VertexHelper.h"

void NoOverDrawImage::OnPopulateMesh(engine::VertexHelper& vertexHelper) { vertexHelper.Clear(); }
