#pragma once

#include "engine/ui/graphics/Image.h"

// An image whose texture scrolls: a simple or tiled image moves its UVs by (uSpeed, vSpeed) per second of
// game time; the other types draw as a plain image.
class UVImage : public engine::Image {
public:
    void Update() override;
    void SetSpeed(float u, float v) {
        uSpeed = u;
        vSpeed = v;
    }

    float uSpeed = 0;
    float vSpeed = 0;
    float curU = 0;
    float curV = 0;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    bool IsScrolling() const { return type == Type::Simple || type == Type::Tiled; }
};
