#pragma once

#include "engine/core/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/ui/graphics/UIMesh.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

// One mesh to draw, as Canvas::DrawList hands it to the renderer: the mesh in the graphic's local space, its
// world matrix, the texture (white when null) and material (the default UI one when null), and the colour to
// multiply the vertex colours by. `camera` is null for overlay canvases (world units are screen pixels). When
// `clipped`, only what falls inside clipRect (screen pixels) shows.
struct UIDrawItem {
    const Graphic* graphic = nullptr;
    const UIMesh* mesh = nullptr;
    Texture* texture = nullptr;
    Object* material = nullptr;
    Color color = Color::white();
    Matrix4x4 localToWorld;
    const Canvas* canvas = nullptr;
    const Camera* camera = nullptr;
    bool clipped = false;
    Rect clipRect;
};

}  // namespace engine
