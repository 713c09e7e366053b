#pragma once

#include "engine/core/Object.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
enum class FilterMode { Point, Bilinear, Trilinear };

// Anything a graphic or material draws from: pictures loaded from content, font atlases, render targets.
// The renderer maps each to its own GPU texture; the rest of the engine only needs the size and sampling.
class Texture : public Object {
public:
    virtual int width() const = 0;
    virtual int height() const = 0;

    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    FilterMode filterMode = FilterMode::Bilinear;
};

}  // namespace engine
