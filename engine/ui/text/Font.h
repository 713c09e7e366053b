#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/ui/text/FontAtlas.h"

namespace engine {

// A typeface read with FreeType. Layout metrics come unhinted from the design, so a text measures the same
// whatever the screen's scale; glyph bitmaps are rendered at the screen's pixel size and packed in the atlas.
class Font : public Object {
public:
    // One rendered glyph: where it lies in the atlas and how it sits on the pen, in pixels of its pixel size.
    struct Glyph {
        Rect atlasRect;
        float left = 0.0f;  // from the pen to the bitmap's left edge
        float top = 0.0f;   // from the baseline up to the bitmap's top edge
    };

    ~Font() override;

    // Null, with an error naming the file, when it cannot be read.
    static std::unique_ptr<Font> FromFile(const std::filesystem::path& file, int faceIndex = 0);
    // The UI's font: the file the "ui-font" setting names, else WenQuanYi Micro Hei (which has the Chinese
    // glyphs); loaded once. Null when it cannot be read (logged once).
    static Font* Default();

    // At a font size (the em height in canvas units).
    float Ascender(float size) const;
    float Descender(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;
    float Advance(char32_t c, float size, bool bold) const;
    bool HasGlyph(char32_t c) const;

    // The glyph rendered `pixelSize` pixels to the em; null when it does not fit the atlas (logged once).
    const Glyph* GetGlyph(char32_t c, int pixelSize, bool bold);
    FontAtlas& atlas() { return atlas_; }

private:
    Font() = default;
    struct Face;
    std::unique_ptr<Face> face_;
    std::string file_;
    FontAtlas atlas_;
    mutable std::map<char32_t, long> advances_;  // font units
    std::map<std::tuple<char32_t, int, bool>, Glyph> glyphs_;
    bool atlasFullReported_ = false;
};

}  // namespace engine
