#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/math/Rect.h"

namespace engine {

// The glyph bitmaps of a font, packed in rows: one byte of coverage a pixel, row 0 at the bottom (as texture
// coordinates run). The renderer samples it as the alpha of white.
class FontAtlas : public Texture {
public:
    FontAtlas();

    int width() const override { return width_; }
    int height() const override { return height_; }
    const std::vector<std::uint8_t>& alpha() const { return alpha_; }

    // Copies a bitmap (rows from the top, `pitch` bytes apart) in and returns where it went, in pixels; the
    // atlas grows taller when full, up to MaxSize. False when it cannot take it.
    bool Add(int bitmapWidth, int bitmapHeight, const std::uint8_t* rows, int pitch, Rect& placed);

    static constexpr int MaxSize = 4096;

private:
    int width_ = 1024;
    int height_ = 256;
    std::vector<std::uint8_t> alpha_;
    int shelfX_ = 1;
    int shelfY_ = 1;
    int shelfHeight_ = 0;
};

}  // namespace engine
