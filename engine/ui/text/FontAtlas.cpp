#include "engine/ui/text/FontAtlas.h"

#include <algorithm>

namespace engine {

namespace {
// Empty pixels around each glyph, so bilinear sampling does not bleed from its neighbours.
constexpr int Gap = 1;
}  // namespace

FontAtlas::FontAtlas() : alpha_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {
    name = "FontAtlas";
    filterMode = FilterMode::Bilinear;
}

bool FontAtlas::Add(int bitmapWidth, int bitmapHeight, const std::uint8_t* rows, int pitch, Rect& placed) {
    if (bitmapWidth + 2 * Gap > width_) return false;
    if (shelfX_ + bitmapWidth + Gap > width_) {
        shelfY_ += shelfHeight_ + Gap;
        shelfX_ = Gap;
        shelfHeight_ = 0;
    }
    while (shelfY_ + bitmapHeight + Gap > height_) {
        if (height_ >= MaxSize) return false;
        height_ *= 2;
        alpha_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    }
    for (int row = 0; row < bitmapHeight; ++row) {
        // Bitmap rows run down from the top; the atlas's rows up from the bottom.
        const int y = shelfY_ + bitmapHeight - 1 - row;
        const std::uint8_t* src = rows + static_cast<std::ptrdiff_t>(row) * pitch;
        std::copy(src, src + bitmapWidth, alpha_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + shelfX_);
    }
    placed = Rect(static_cast<float>(shelfX_), static_cast<float>(shelfY_), static_cast<float>(bitmapWidth),
                  static_cast<float>(bitmapHeight));
    shelfX_ += bitmapWidth + Gap;
    shelfHeight_ = std::max(shelfHeight_, bitmapHeight);
    Changed();
    return true;
}

}  // namespace engine
