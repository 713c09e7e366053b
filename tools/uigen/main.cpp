// Writes the screens' sprite atlases: ui_generator <content root>. Each atlas is a PNG with a JSON beside it
// naming its sprites (engine/assets/Sprite.h); the currency icons are written as single pictures as well.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <nlohmann/json.hpp>
#include <stb/stb_image_write.h>

#include "Sprites.h"

namespace {

using uigen::Raster;
using uigen::SpriteDef;

// Packs the float pixels into rows of four bytes without padding, which is why the stride passed
// on is w * 4. The raster must hold w * h pixels. Returns false when the picture could not be
// written.
bool WritePng(const Raster& r, const std::filesystem::path& file) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(r.w * r.h * 4));
    for (std::size_t i = 0; i < r.pixels.size(); ++i) {
        const uigen::Rgba& p = r.pixels[i];
        const float c[4] = {p.r, p.g, p.b, p.a};
        // Clamped before scaling, because a value outside 0 to 1 would not fit a byte. Rounding to
        // nearest turns 0.5 into 128.
        for (int k = 0; k < 4; ++k) rgba[i * 4 + k] = static_cast<unsigned char>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
    }
    return stbi_write_png(file.string().c_str(), r.w, r.h, 4, rgba.data(), r.w * 4) != 0;
}

Raster Draw(const SpriteDef& def) {
    Raster r(def.w, def.h);
    def.draw(r);
    return r;
}

// Shelf packing with 2 px between pictures, so sampling at the edges stays inside each one.
bool WriteAtlas(const std::vector<SpriteDef>& defs, const std::filesystem::path& dir, const std::string& name) {
    constexpr int Width = 1024, Gap = 2;
    struct Placed {
        const SpriteDef* def;
        int x, y;
    };
    // Holds pointers into defs, which the caller keeps alive until this function returns. All
    // places are settled first, since the atlas can only be created once its height is known.
    std::vector<Placed> placed;
    int x = 0, y = 0, row = 0;
    for (const SpriteDef& def : defs) {
        // Starts a new shelf below the tallest picture of the last one. In the common atlas
        // icon_nos would start at x 992 and end past 1024, so it moves to x 0, y 162, under a
        // shelf 160 px high. A picture must be no wider than 1024.
        if (x + def.w > Width) {
            x = 0;
            y += row + Gap;
            row = 0;
        }
        placed.push_back({&def, x, y});
        x += def.w + Gap;
        row = std::max(row, def.h);
    }
    // The smallest power of two that holds the shelves: 920 px become 1024. An empty list gives a
    // height of 1.
    int height = 1;
    while (height < y + row) height *= 2;
    Raster atlas(Width, height);
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    for (const Placed& p : placed) {
        // With a height of 1024, a picture 144 px high placed at y 162 gets the rect y 1024 - 162
        // - 144 = 718.
        atlas.Blit(Draw(*p.def), p.x, p.y);
        // Atlas rects count y from the bottom of the texture.
        sprites.push_back({{"name", p.def->name},
                           {"rect", {p.x, height - p.y - p.def->h, p.def->w, p.def->h}},
                           {"border", p.def->border}});
    }
    if (!WritePng(atlas, dir / (name + ".png"))) return false;
    std::ofstream json(dir / (name + ".json"));
    json << nlohmann::ordered_json{{"texture", name + ".png"}, {"sprites", sprites}}.dump(1) << "\n";
    return static_cast<bool>(json);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_generator <content root>\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "UI";
    // Does nothing if the directory exists already; a failure to create it throws.
    std::filesystem::create_directories(dir);
    // The chain stops at the first atlas that fails, and ok then also keeps the single pictures
    // below from being drawn or written. Files written before the failure stay in place.
    bool ok = WriteAtlas(uigen::CommonSprites(), dir, "spriteAtlas_Common") &&
              WriteAtlas(uigen::ShopIconSprites(), dir, "spriteAtlas_Shop_Icon") &&
              WriteAtlas(uigen::ResultSprites(), dir, "spriteAtlas_Result") &&
              WriteAtlas(uigen::CarIconSprites(), dir, "spriteAtlas_CarIcon") &&
              WriteAtlas(uigen::PaintIconSprites(), dir, "spriteAtlas_PaintIcon") &&
              WriteAtlas(uigen::NeonLampSprites(), dir, "spriteAtlas_NeonLamp");
    for (const auto& singles : {uigen::CurrencySprites(), uigen::BossPictures(), uigen::ItemPictureSprites()})
        for (const SpriteDef& def : singles) ok = ok && WritePng(Draw(def), dir / (def.name + ".png"));
    if (!ok) {
        std::fprintf(stderr, "ui_generator: cannot write into %s\n", dir.string().c_str());
        return 1;
    }
    return 0;
}
