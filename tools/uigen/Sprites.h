#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Raster.h"

namespace uigen {

// One picture of an atlas: its name, size in pixels, nine-slice border (left, bottom, right, top) and how it
// is drawn into a raster of that size.
struct SpriteDef {
    std::string name;
    int w = 0, h = 0;
    std::array<int, 4> border{};
    std::function<void(Raster&)> draw;
};

// The screens' shapes and icons: panels and buttons to nine-slice and tint, the counters' and modules' icons,
// the race screen's gauge, NOS button and rank badges.
std::vector<SpriteDef> CommonSprites();
// The currency icons, under the names the shop and the pass ask for.
std::vector<SpriteDef> ShopIconSprites();
// The three currency icons as single pictures ("icon_gold", "icon_nos", "icon_shield").
std::vector<SpriteDef> CurrencySprites();

// The result and boss screens' atlas ("spriteAtlas_Result": cups, ribbons, lights, reward and bar icons,
// badges and rung plates).
std::vector<SpriteDef> ResultSprites();
// The boss portraits and the boss screens' scrolling stripes, as single pictures.
std::vector<SpriteDef> BossPictures();

// The item icons: vehicles, paints and tyre marks inside their atlases, by the item table's names (and the
// paint buckets by identifier).
std::vector<SpriteDef> CarIconSprites();
std::vector<SpriteDef> PaintIconSprites();
std::vector<SpriteDef> NeonLampSprites();
// Wheels, modification parts and rider outfits as single pictures under their addressable keys.
std::vector<SpriteDef> ItemPictureSprites();

}  // namespace uigen
