#pragma once

#include "engine/ui/graphics/Graphic.h"

// Catches pointer rays over its rect but draws nothing, so a full-screen click block costs no overdraw.
class NoOverDrawImage : public engine::Graphic {
protected:
    void OnPopulateMesh(engine::VertexHelper& vertexHelper) override;
};
