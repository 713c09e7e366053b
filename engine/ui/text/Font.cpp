#include "engine/ui/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

constexpr const char* DefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("FreeType could not start; text draws nothing");
        return l;
    }();
    return library;
}

struct DefaultFont {
    std::unique_ptr<Font> font;
    bool tried = false;
};

DefaultFont& Shared() {
    static DefaultFont shared;
    return shared;
}

const bool registered = [] {
    // A test may point the setting at another font; the next use loads it.
    Runtime::OnReset([] { Shared() = DefaultFont(); });
    return true;
}();

// How much bolder a synthesised bold glyph is, as a share of the em (what FreeType's emboldening adds).
constexpr float BoldShare = 1.0f / 24.0f;

}  // namespace

struct Font::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

Font::~Font() = default;

std::unique_ptr<Font> Font::FromFile(const std::filesystem::path& file, int faceIndex) {
    FT_Library library = Library();
    if (!library) return nullptr;
    auto font = std::unique_ptr<Font>(new Font());
    font->face_ = std::make_unique<Face>();
    if (FT_New_Face(library, file.string().c_str(), faceIndex, &font->face_->face) != 0) {
        Log::ErrorF("Font: cannot read \"{0}\"", file.string());
        return nullptr;
    }
    if (font->face_->face->units_per_EM == 0) {
        Log::ErrorF("Font: \"{0}\" has no scalable outlines", file.string());
        return nullptr;
    }
    font->file_ = file.string();
    font->name = font->face_->face->family_name ? font->face_->face->family_name : file.stem().string();
    return font;
}

Font* Font::Default() {
    DefaultFont& shared = Shared();
    if (!shared.tried) {
        shared.tried = true;
        shared.font = FromFile(Settings::Get("ui-font", DefaultFontFile));
    }
    return shared.font.get();
}

float Font::Ascender(float size) const {
    const FT_Face f = face_->face;
    return static_cast<float>(f->ascender) * size / static_cast<float>(f->units_per_EM);
}

float Font::Descender(float size) const {
    const FT_Face f = face_->face;
    return static_cast<float>(f->descender) * size / static_cast<float>(f->units_per_EM);
}

float Font::LineHeight(float size) const {
    const FT_Face f = face_->face;
    return static_cast<float>(f->height) * size / static_cast<float>(f->units_per_EM);
}

bool Font::HasGlyph(char32_t c) const { return FT_Get_Char_Index(face_->face, c) != 0; }

float Font::Advance(char32_t c, float size, bool bold) const {
    const FT_Face f = face_->face;
    auto it = advances_.find(c);
    if (it == advances_.end()) {
        long units = 0;
        if (FT_Load_Char(f, c, FT_LOAD_NO_SCALE) == 0) units = f->glyph->advance.x;
        it = advances_.emplace(c, units).first;
    }
    const float advance = static_cast<float>(it->second) * size / static_cast<float>(f->units_per_EM);
    return bold ? advance + size * BoldShare : advance;
}

const Font::Glyph* Font::GetGlyph(char32_t c, int pixelSize, bool bold) {
    const auto key = std::make_tuple(c, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    const FT_Face f = face_->face;
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
    if (FT_Load_Char(f, c, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return nullptr;
    if (bold) FT_GlyphSlot_Embolden(f->glyph);
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
    const FT_Bitmap& bitmap = f->glyph->bitmap;
    Glyph glyph;
    glyph.left = static_cast<float>(f->glyph->bitmap_left);
    glyph.top = static_cast<float>(f->glyph->bitmap_top);
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    if (w > 0 && h > 0 && !atlas_.Add(w, h, bitmap.buffer, bitmap.pitch, glyph.atlasRect)) {
        if (!atlasFullReported_) {
            atlasFullReported_ = true;
            Log::ErrorF("Font \"{0}\": the glyph atlas is full; further glyphs are not drawn", name);
        }
        return nullptr;
    }
    return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine
