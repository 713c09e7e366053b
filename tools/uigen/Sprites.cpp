/*
 * Draws the game's interface pictures in code, as layers of filled shapes. A drawing function
 * receives a raster of the final size and calls Fill with a distance function and a colour or a
 * colour function; later fills cover earlier ones, so the order of the calls is the order of the
 * layers. The builders at the end pair these functions with names, sizes and borders in SpriteDef
 * lists. Nothing is drawn while a list is built: the draw functions run later, once a raster of
 * the listed size exists.
 */
#include "Sprites.h"

#include <cmath>
#include <numbers>

#include "vehiclegen/ItemPalette.h"

namespace uigen {
namespace {

// Float copy of the constant, so that the angle sums below stay in float.
constexpr float Pi = std::numbers::pi_v<float>;
const Rgba White{1, 1, 1, 1};

// Turns fractions of the picture into pixels: 0.5, 0.5 on a 144 x 144 raster gives 72, 72. Pixel y
// grows downwards, so a smaller y is higher up.
P At(const Raster& r, float fx, float fy) { return {r.w * fx, r.h * fy}; }

// Lighter at the top, darker at the bottom: the look's raised surfaces.
std::function<Rgba(P)> Gradient(Rgba top, Rgba bottom, float height) {
    // Captures by value, because the returned function is called after Gradient has returned.
    // Height is measured from the top of the raster, not of the shape, so a small shape shows only
    // the part of the blend that it covers.
    return [=](P p) {
        // Past the given height the bottom colour simply continues, which lets callers pass less
        // than the raster's height to finish the blend early.
        const float t = std::clamp(p.y / height, 0.0f, 1.0f);
        return Rgba{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                    top.a + (bottom.a - top.a) * t};
    };
}

// White shapes, tinted by the image's colour in the screens.
void Panel(Raster& r) {
    // The 1 px margin plus the corner radius of 27 make 28 px, the nine-slice border that
    // CommonSprites gives this picture. Change the radius and the border together, or the corners
    // will stretch.
    r.Fill([&](P p) { return RoundRect(p, At(r, 0.5f, 0.5f), {r.w / 2.0f - 1, r.h / 2.0f - 1}, 27); }, White);
}

// A button face over a darker bottom edge of 6 px.
void Button(Raster& r) {
    // Both layers share this half width, so the darker edge shows only below the face and not at
    // the sides.
    const float half = r.w / 2.0f - 1;
    r.Fill([&](P p) { return RoundRect(p, {r.w / 2.0f, r.h / 2.0f}, {half, r.h / 2.0f - 1}, 27); },
           Hex("#B0B0B0"));
    // At 72 px high the lower layer spans y 1 to 71 and the face 1 to 65, which leaves the 6 px
    // edge. Moving the centre up by 3 and taking 3 off the half height keeps the two tops level.
    r.Fill([&](P p) { return RoundRect(p, {r.w / 2.0f, r.h / 2.0f - 3}, {half, r.h / 2.0f - 4}, 27); },
           Gradient(White, Hex("#E6E6E6"), static_cast<float>(r.h)));
}

void Coin(Raster& r) {
    const P c = At(r, 0.5f, 0.5f);
    // Coordinates are written for a 144 px picture and multiplied by s, so the icon keeps its
    // proportions at another size. Other drawings here do the same with 72 or 96 as their base.
    const float s = r.w / 144.0f;
    r.Fill([&](P p) { return Circle(p, c, 62 * s); }, Hex("#C98A00"));
    // The face sits 3 units above the rim's centre, so the rim shows 1 unit at the top (62 - 61)
    // and 7 at the bottom (62 - 55), which makes the coin look thick.
    r.Fill([&](P p) { return Circle(p, {c.x, c.y - 3 * s}, 58 * s); }, Gradient(Hex("#FFE27A"), Hex("#FFB81C"), r.h));
    r.Fill([&](P p) { return Ring(p, {c.x, c.y - 3 * s}, 44 * s, 5 * s); }, Hex("#E09A00"));
    std::vector<P> star;
    // Ten corners, 36 degrees apart, alternate between radius 32 and 14 to give five points.
    // Corner 0 has sin 0 and cos 1, and the minus before the cosine puts it straight up. The
    // centre is raised by 3 units to match the face.
    for (int i = 0; i < 10; ++i) {
        const float a = Pi * i / 5;
        const float rad = (i % 2 ? 14.0f : 32.0f) * s;
        star.push_back({c.x + std::sin(a) * rad, c.y - 3 * s - std::cos(a) * rad});
    }
    r.Fill([&](P p) { return Polygon(p, star); }, Hex("#FFF3C4"));
}

void NosBottle(Raster& r, Rgba body, Rgba light) {
    const float s = r.w / 144.0f;
    const P c = At(r, 0.5f, 0.5f);
    // The bottle reaches from 36 units above the centre to 64 below it. The neck, drawn next, goes
    // down to 30 above, so the two overlap and no gap opens between them.
    r.Fill([&](P p) { return RoundRect(p, {c.x, c.y + 14 * s}, {30 * s, 50 * s}, 22 * s); }, Gradient(light, body, r.h));
    r.Fill([&](P p) { return RoundRect(p, {c.x, c.y - 44 * s}, {13 * s, 14 * s}, 5 * s); }, Hex("#D8DEE8"));
    r.Fill([&](P p) { return RoundRect(p, {c.x, c.y - 58 * s}, {18 * s, 6 * s}, 4 * s); }, Hex("#FF5A5A"));
    // The bolt's corners in order round its outline; Polygon joins them in this order, so swapping
    // two would make the edges cross.
    const std::vector<P> bolt{{c.x + 6 * s, c.y - 22 * s}, {c.x - 14 * s, c.y + 16 * s}, {c.x, c.y + 16 * s},
                              {c.x - 6 * s, c.y + 48 * s}, {c.x + 14 * s, c.y + 6 * s},  {c.x, c.y + 6 * s}};
    r.Fill([&](P p) { return Polygon(p, bolt); }, White);
}

// Scales and moves one fixed outline, given in units around its own centre. Shield calls it twice,
// so the rim and the inner face keep the same form when a corner is changed.
std::vector<P> ShieldShape(P c, float s) {
    const std::vector<P> unit{{0, -62}, {52, -44}, {50, 0}, {38, 32}, {0, 64}, {-38, 32}, {-50, 0}, {-52, -44}};
    std::vector<P> v;
    for (P u : unit) v.push_back({c.x + u.x * s, c.y + u.y * s});
    return v;
}

void Shield(Raster& r) {
    const float s = r.w / 144.0f;
    const P c = At(r, 0.5f, 0.5f);
    const auto outer = ShieldShape(c, s);
    // At 0.78 of the size the face leaves a rim all round. The shift of 2 units down makes it
    // wider at the top, about 16 units, than at the point, about 12.
    const auto inner = ShieldShape({c.x, c.y + 2 * s}, s * 0.78f);
    r.Fill([&](P p) { return Polygon(p, outer); }, Hex("#E8F1FF"));
    r.Fill([&](P p) { return Polygon(p, inner); }, Gradient(Hex("#7CC4FF"), Hex("#2F7BEA"), r.h));
    r.Fill([&](P p) { return Segment(p, {c.x, c.y - 30 * s}, {c.x, c.y + 34 * s}, 8 * s); }, Hex("#FFFFFFAA"));
}

void Car(Raster& r) {
    const float s = r.w / 144.0f;
    const P c = At(r, 0.5f, 0.5f);
    const std::vector<P> cabin{{c.x - 30 * s, c.y - 8 * s}, {c.x - 16 * s, c.y - 34 * s}, {c.x + 22 * s, c.y - 34 * s},
                               {c.x + 40 * s, c.y - 8 * s}};
    // Body and cabin are joined before the wheel arches are cut, so the cuts apply to the whole
    // silhouette. The arches have radius 17 and the wheels 12: the clear gap of 5 units is all
    // that separates them, since both are white.
    auto shape = [&](P p) {
        float d = RoundRect(p, {c.x, c.y + 6 * s}, {60 * s, 18 * s}, 12 * s);
        d = Union(d, Polygon(p, cabin));
        d = Subtract(d, Circle(p, {c.x - 34 * s, c.y + 26 * s}, 17 * s));
        return Subtract(d, Circle(p, {c.x + 34 * s, c.y + 26 * s}, 17 * s));
    };
    r.Fill(shape, White);
    r.Fill([&](P p) { return Circle(p, {c.x - 34 * s, c.y + 26 * s}, 12 * s); }, White);
    r.Fill([&](P p) { return Circle(p, {c.x + 34 * s, c.y + 26 * s}, 12 * s); }, White);
}

void Bag(Raster& r) {
    const float s = r.w / 144.0f;
    const P c = At(r, 0.5f, 0.5f);
    r.Fill([&](P p) { return RoundRect(p, {c.x, c.y + 14 * s}, {46 * s, 40 * s}, 10 * s); }, White);
    // Arc angles are in degrees with 0 at the top, so -90 to 90 is the upper half circle. Its ends
    // lie 24 units above the centre, just inside the bag's top edge at 26, which joins the handle
    // to the bag.
    r.Fill([&](P p) { return Arc(p, {c.x, c.y - 24 * s}, 22 * s, 9 * s, -90, 90); }, White);
}

void Crown(Raster& r) {
    const float s = r.w / 144.0f;
    const P c = At(r, 0.5f, 0.5f);
    const std::vector<P> crown{{c.x - 54 * s, c.y - 28 * s}, {c.x - 28 * s, c.y + 2 * s}, {c.x, c.y - 44 * s},
                               {c.x + 28 * s, c.y + 2 * s},  {c.x + 54 * s, c.y - 28 * s}, {c.x + 44 * s, c.y + 34 * s},
                               {c.x - 44 * s, c.y + 34 * s}};
    // Taking 3 * s off the distance moves the outline outwards by 3 units. The crown's lower edge
    // then lies at 37, and the band below starts at 40, so a clear strip of 3 units stays between
    // the two white shapes.
    r.Fill([&](P p) { return Polygon(p, crown) - 3 * s; }, White);
    r.Fill([&](P p) { return RoundRect(p, {c.x, c.y + 46 * s}, {44 * s, 6 * s}, 3 * s); }, White);
}

void Clipboard(Raster& r) {
    const float s = r.w / 144.0f;
    const P c = At(r, 0.5f, 0.5f);
    // Cutting a smaller rectangle out of the board leaves a frame. The hole's centre is 4 units
    // lower than the board's, so the frame is 16 units thick at the top, where the clip sits, 12
    // at the sides and 8 at the bottom.
    auto board = [&](P p) {
        const float d = RoundRect(p, {c.x, c.y + 6 * s}, {42 * s, 54 * s}, 10 * s);
        return Subtract(d, RoundRect(p, {c.x, c.y + 10 * s}, {30 * s, 42 * s}, 4 * s));
    };
    r.Fill(board, White);
    r.Fill([&](P p) { return RoundRect(p, {c.x, c.y - 48 * s}, {18 * s, 9 * s}, 4 * s); }, White);
    // The two strokes share the point at -4, 22, which makes them one tick mark.
    r.Fill([&](P p) { return Union(Segment(p, {c.x - 16 * s, c.y + 8 * s}, {c.x - 4 * s, c.y + 22 * s}, 10 * s),
                                   Segment(p, {c.x - 4 * s, c.y + 22 * s}, {c.x + 18 * s, c.y - 10 * s}, 10 * s)); },
           White);
}

void Gear(Raster& r) {
    const float s = r.w / 144.0f;
    const P c = At(r, 0.5f, 0.5f);
    std::vector<P> teeth;
    // The cosine of eight times the angle gives eight teeth of eight points each. In each group of
    // eight, points 0, 1 and 7 (cosine 1 or 0.71) lie at radius 58 and the other five at 44.
    for (int i = 0; i < 64; ++i) {
        const float a = 2 * Pi * i / 64;
        const float wave = std::cos(a * 8);
        // The limit is 0.2 and not 0 because points 2 and 6 of each tooth have a cosine of about
        // zero, where rounding could fall on either side and make the teeth uneven.
        const float rad = (wave > 0.2f ? 58.0f : 44.0f) * s;
        teeth.push_back({c.x + std::sin(a) * rad, c.y - std::cos(a) * rad});
    }
    r.Fill([&](P p) { return Subtract(Polygon(p, teeth), Circle(p, c, 20 * s)); }, White);
}

void Lock(Raster& r) {
    const float s = r.w / 144.0f;
    const P c = At(r, 0.5f, 0.5f);
    // The shackle is half a circle with two straight legs that start at its ends, 24 units to each
    // side. The legs run down to 6 below the centre while the body starts at 6 above it, so the
    // body has to be drawn after them to hide their ends.
    r.Fill([&](P p) { return Arc(p, {c.x, c.y - 12 * s}, 24 * s, 11 * s, -90, 90); }, Hex("#DDE3EC"));
    r.Fill([&](P p) { return Segment(p, {c.x - 24 * s, c.y - 12 * s}, {c.x - 24 * s, c.y + 6 * s}, 11 * s); },
           Hex("#DDE3EC"));
    r.Fill([&](P p) { return Segment(p, {c.x + 24 * s, c.y - 12 * s}, {c.x + 24 * s, c.y + 6 * s}, 11 * s); },
           Hex("#DDE3EC"));
    r.Fill([&](P p) { return RoundRect(p, {c.x, c.y + 26 * s}, {40 * s, 32 * s}, 9 * s); },
           Gradient(Hex("#FFD54A"), Hex("#E0A000"), r.h));
    r.Fill([&](P p) { return Union(Circle(p, {c.x, c.y + 20 * s}, 8 * s),
                                   Segment(p, {c.x, c.y + 20 * s}, {c.x, c.y + 38 * s}, 7 * s)); },
           Hex("#7A5200"));
}

void Chevron(Raster& r, bool right) {
    const float s = r.w / 96.0f;
    // Mirrors the x offsets, so both arrows share one set of numbers. For the right arrow the
    // strokes meet at x +16, for the left one at -16.
    const float dir = right ? 1.0f : -1.0f;
    const P c = At(r, 0.5f, 0.5f);
    r.Fill([&](P p) { return Union(Segment(p, {c.x - 14 * s * dir, c.y - 30 * s}, {c.x + 16 * s * dir, c.y}, 14 * s),
                                   Segment(p, {c.x + 16 * s * dir, c.y}, {c.x - 14 * s * dir, c.y + 30 * s}, 14 * s)); },
           White);
}

void Plus(Raster& r) {
    const P c = At(r, 0.5f, 0.5f);
    // The base is 72 here, the size at which CommonSprites lists this icon, so s is 1 there.
    const float s = r.w / 72.0f;
    r.Fill([&](P p) { return Circle(p, c, 34 * s); }, Gradient(Hex("#6BF0A8"), Hex("#2FB86C"), r.h));
    r.Fill([&](P p) { return Union(Segment(p, {c.x - 16 * s, c.y}, {c.x + 16 * s, c.y}, 9 * s),
                                   Segment(p, {c.x, c.y - 16 * s}, {c.x, c.y + 16 * s}, 9 * s)); },
           White);
}

void PlayBadge(Raster& r) {
    const P c = At(r, 0.5f, 0.5f);
    const float s = r.w / 96.0f;
    r.Fill([&](P p) { return RoundRect(p, c, {44 * s, 30 * s}, 12 * s); }, Hex("#FF5A5A"));
    const std::vector<P> tri{{c.x - 10 * s, c.y - 16 * s}, {c.x + 16 * s, c.y}, {c.x - 10 * s, c.y + 16 * s}};
    // The triangle is grown by 2 units, so it reaches slightly beyond the three corners above.
    r.Fill([&](P p) { return Polygon(p, tri) - 2 * s; }, White);
}

void NoAds(Raster& r) {
    // Draws the whole badge first and then the ban sign over it. Changes to PlayBadge therefore
    // show in this picture too.
    PlayBadge(r);
    const P c = At(r, 0.5f, 0.5f);
    const float s = r.w / 96.0f;
    r.Fill([&](P p) { return Ring(p, c, 40 * s, 8 * s); }, Hex("#1A1A1A"));
    // The stroke ends at 28, 28 from the centre, a distance of about 39.6, which is close to the
    // middle of the ring's line at radius 40. It meets the ring without sticking out of it.
    r.Fill([&](P p) { return Segment(p, {c.x - 28 * s, c.y - 28 * s}, {c.x + 28 * s, c.y + 28 * s}, 8 * s); },
           Hex("#1A1A1A"));
}

void Dot(Raster& r) {
    const P c = At(r, 0.5f, 0.5f);
    // Sizes are in pixels and not scaled: on a 40 px picture the white disc has radius 19 and the
    // red one 15, leaving a 4 px rim.
    r.Fill([&](P p) { return Circle(p, c, r.w / 2.0f - 1); }, White);
    r.Fill([&](P p) { return Circle(p, c, r.w / 2.0f - 5); }, Hex("#FF4040"));
}

void Disc(Raster& r) {
    r.Fill([&](P p) { return Circle(p, At(r, 0.5f, 0.5f), r.w / 2.0f - 1); }, White);
}

void RingShape(Raster& r, float width) {
    // Ring takes the radius of the middle of its line, so half the width is taken off to keep the
    // outer edge 1 px inside the picture. At 160 px and width 12 the middle is at 73 and the line
    // covers 67 to 79.
    r.Fill([&](P p) { return Ring(p, At(r, 0.5f, 0.5f), r.w / 2.0f - width / 2 - 1, width); }, White);
}

// Soft white light fading out from the centre.
void Glow(Raster& r) {
    const P c = At(r, 0.5f, 0.5f);
    // The shape is the whole raster with square corners; the look comes from the colour function
    // alone. Offsets are divided by half the size, so the distance is 1 at the middle of each
    // side.
    r.Fill([&](P p) { return RoundRect(p, c, {r.w / 2.0f, r.h / 2.0f}, 0); }, [&](P p) {
        const float dx = (p.x - c.x) / (r.w / 2.0f), dy = (p.y - c.y) / (r.h / 2.0f);
        const float t = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        // Squaring makes the light fall off faster: halfway out, t is 0.5 and the alpha 0.25. The
        // colour stays white even where the alpha is 0, and only the alpha varies.
        return Rgba{1, 1, 1, t * t};
    });
}

// Clear in the middle, red towards the edges: the race screen's hit flash.
void Vignette(Raster& r) {
    const P c = At(r, 0.5f, 0.5f);
    r.Fill([&](P p) { return RoundRect(p, c, {r.w / 2.0f, r.h / 2.0f}, 0); }, [&](P p) {
        const float dx = (p.x - c.x) / (r.w / 2.0f), dy = (p.y - c.y) / (r.h / 2.0f);
        // The larger of the two offsets is used, so the clear area is a rectangle and not an
        // ellipse. It ends at 0.45 of the way out, and 0.55 is the rest up to the edge. At 0.725 t
        // is 0.5, which gives an alpha of 0.25 * 0.85, about 0.21.
        const float t = std::clamp((std::max(std::abs(dx), std::abs(dy)) - 0.45f) / 0.55f, 0.0f, 1.0f);
        return Rgba{1, 0.15f, 0.1f, t * t * 0.85f};
    });
}

// The speed gauge's 270-degree sweep, open at the bottom; the race screen's shader shows a share of it.
void Gauge(Raster& r, float width) {
    const P c = At(r, 0.5f, 0.5f);
    // The radius is that of the middle of the line: 160 - 15 - 2 = 143 for a 320 px picture and
    // width 30, so the band covers 128 to 158 and leaves 2 px at the edge.
    r.Fill([&](P p) { return Arc(p, c, r.w / 2.0f - width / 2 - 2, width, -135, 135); }, White);
}

// Rounded strokes on a unit box, for the digits of the rank badges.
void Strokes(Raster& r, const std::vector<P>& line, P origin, P size, float width, Rgba color) {
    r.Fill([&](P p) {
        // Starts far away and keeps the distance to the nearest stroke, which joins all strokes
        // into one shape. A line with fewer than two points has no stroke and draws nothing.
        float d = 1e9f;
        for (std::size_t i = 1; i < line.size(); ++i) {
            // Only the points are stretched by size; width is in pixels, so strokes keep the same
            // thickness in a box that is not square.
            const P a{origin.x + line[i - 1].x * size.x, origin.y + line[i - 1].y * size.y};
            const P b{origin.x + line[i].x * size.x, origin.y + line[i].y * size.y};
            d = std::min(d, Segment(p, a, b, width));
        }
        return d;
    }, color);
}

// The points run from 0 to 1 in both directions, with y 0 at the top. The digit is used directly
// as an index and must be 0 to 6; entry 0 is empty so that digit n sits at index n. The table is
// static because callers get a reference into it.
const std::vector<P>& DigitStrokes(int digit) {
    static const std::vector<std::vector<P>> digits{
        {},
        {{0.28f, 0.22f}, {0.55f, 0.0f}, {0.55f, 1.0f}},
        {{0.12f, 0.2f}, {0.45f, 0.0f}, {0.85f, 0.15f}, {0.85f, 0.42f}, {0.12f, 1.0f}, {0.9f, 1.0f}},
        {{0.12f, 0.05f}, {0.85f, 0.05f}, {0.42f, 0.45f}, {0.85f, 0.62f}, {0.82f, 0.88f}, {0.5f, 1.0f}, {0.12f, 0.9f}},
        {{0.7f, 1.0f}, {0.7f, 0.0f}, {0.1f, 0.7f}, {0.92f, 0.7f}},
        {{0.85f, 0.02f}, {0.22f, 0.02f}, {0.16f, 0.45f}, {0.6f, 0.4f}, {0.86f, 0.62f}, {0.82f, 0.88f}, {0.5f, 1.0f},
         {0.12f, 0.9f}},
        {{0.78f, 0.04f}, {0.38f, 0.16f}, {0.14f, 0.6f}, {0.2f, 0.9f}, {0.5f, 1.0f}, {0.8f, 0.88f}, {0.84f, 0.64f},
         {0.58f, 0.48f}, {0.3f, 0.5f}, {0.15f, 0.66f}}};
    return digits[static_cast<std::size_t>(digit)];
}

void RankBadge(Raster& r, int rank) {
    static const char* const rims[] = {"#C98A00", "#8E98A6", "#9A5B2E", "#4A5263"};
    static const char* const faces[][2] = {
        {"#FFE27A", "#FFB81C"}, {"#F2F5F9", "#B8C1CC"}, {"#F0A56A", "#C06A32"}, {"#6B7486", "#3A4152"}};
    // Ranks 1, 2 and 3 have their own colours and ranks from 4 on share the last set: rank 2 gives
    // style 1, rank 6 gives style 3. The rank must be at least 1, and DigitStrokes limits it to 6.
    const int style = std::min(rank, 4) - 1;
    const P c = At(r, 0.5f, 0.5f);
    const float s = r.w / 144.0f;
    r.Fill([&](P p) { return Circle(p, c, 64 * s); }, Hex(rims[style]));
    r.Fill([&](P p) { return Circle(p, {c.x, c.y - 3 * s}, 58 * s); },
           Gradient(Hex(faces[style][0]), Hex(faces[style][1]), r.h));
    // The last style has a dark face, so its digit is white; the three lighter faces take a dark
    // one.
    const Rgba ink = style == 3 ? White : Hex("#1A1A1A");
    Strokes(r, DigitStrokes(rank), {c.x - 24 * s, c.y - 34 * s}, {48 * s, 64 * s}, 13 * s, ink);
}


void Moto(Raster& r, Rgba body) {
    const float s = r.w / 144.0f;
    // The centre lies at 55% of the height, because the drawing reaches further above it (52
    // units) than below (about 41).
    const P c = At(r, 0.5f, 0.55f);
    for (float dx : {-38.0f, 38.0f}) {
        r.Fill([&](P p) { return Ring(p, {c.x + dx * s, c.y + 18 * s}, 18 * s, 9 * s); }, Hex("#1A1A1A"));
        r.Fill([&](P p) { return Circle(p, {c.x + dx * s, c.y + 18 * s}, 6 * s); }, Hex("#D8DEE8"));
    }
    const std::vector<P> frame{{c.x - 40 * s, c.y + 14 * s}, {c.x - 20 * s, c.y - 12 * s}, {c.x + 14 * s, c.y - 14 * s},
                               {c.x + 30 * s, c.y - 30 * s}, {c.x + 40 * s, c.y + 14 * s}, {c.x + 8 * s, c.y + 6 * s}};
    r.Fill([&](P p) { return Polygon(p, frame) - 2 * s; }, Gradient(Hex("#FFFFFF"), body, r.h));
    // The same polygon again, but 2 - 6 leaves its outline 4 units inside the corners. The layer
    // below reaches 2 units outside them, so a lighter edge of 6 units stays visible.
    r.Fill([&](P p) { return Polygon(p, frame) - 2 * s + 6 * s; }, body);
    r.Fill([&](P p) { return Circle(p, {c.x - 4 * s, c.y - 40 * s}, 12 * s); }, White);
}

void CarSide(Raster& r, Rgba body) {
    const float s = r.w / 144.0f;
    const P c = At(r, 0.5f, 0.55f);
    const std::vector<P> cabin{{c.x - 30 * s, c.y - 6 * s}, {c.x - 14 * s, c.y - 30 * s}, {c.x + 22 * s, c.y - 30 * s},
                               {c.x + 38 * s, c.y - 6 * s}};
    r.Fill([&](P p) { return Polygon(p, cabin); }, Hex("#AFC8E0"));
    // The blend ends at 70% of the height. The plain body colour drawn next is smaller and 2 units
    // lower, so about 5 units of this layer remain along the top, 2 at the sides and 1 at the
    // bottom.
    r.Fill([&](P p) { return RoundRect(p, {c.x, c.y + 6 * s}, {60 * s, 16 * s}, 10 * s); }, Gradient(White, body, r.h * 0.7f));
    r.Fill([&](P p) { return RoundRect(p, {c.x, c.y + 8 * s}, {58 * s, 13 * s}, 9 * s); }, body);
    // The wheels cover the body, so no arches have to be cut as they are in Car, where both are
    // white.
    for (float dx : {-34.0f, 34.0f}) {
        r.Fill([&](P p) { return Circle(p, {c.x + dx * s, c.y + 24 * s}, 15 * s); }, Hex("#1A1A1A"));
        r.Fill([&](P p) { return Circle(p, {c.x + dx * s, c.y + 24 * s}, 6 * s); }, Hex("#D8DEE8"));
    }
}

void Bucket(Raster& r, Rgba paint) {
    // Scaled by height, because PaintIconSprites draws this at 144 x 144 and at 216 x 144. Scaled
    // by width, the wider one would be 1.5 times as large and its lower edge, at 53 units, would
    // pass the bottom of the picture.
    const float s = r.h / 144.0f;
    const P c = At(r, 0.5f, 0.5f);
    const std::vector<P> pail{{c.x - 40 * s, c.y - 30 * s}, {c.x + 40 * s, c.y - 30 * s}, {c.x + 32 * s, c.y + 50 * s},
                              {c.x - 32 * s, c.y + 50 * s}};
    r.Fill([&](P p) { return Polygon(p, pail) - 3 * s; }, Hex("#D8DEE8"));
    r.Fill([&](P p) { return RoundRect(p, {c.x, c.y - 30 * s}, {42 * s, 10 * s}, 8 * s); }, paint);
    // A run of paint down the front: it starts inside the painted rim, which ends 20 units above
    // the centre, and goes on to 12 below it.
    r.Fill([&](P p) { return RoundRect(p, {c.x - 10 * s, c.y - 10 * s}, {8 * s, 22 * s}, 8 * s); }, paint);
    r.Fill([&](P p) { return Arc(p, {c.x, c.y - 30 * s}, 40 * s, 5 * s, -80, 80); }, Hex("#8E98A6"));
}

void TyreMark(Raster& r, Rgba glow) {
    const float s = r.w / 144.0f;
    // Each stroke starts 22 units from the middle at the top and ends at 22 * 0.6 = 13.2 at the
    // bottom, so the pair draws together. The alpha rises with y, from about 0.4 at the upper end
    // to 0.9 at the lower.
    for (float dx : {-22.0f, 22.0f})
        r.Fill([&](P p) { return Segment(p, {r.w / 2.0f + dx * s, 20 * s}, {r.w / 2.0f + dx * s * 0.6f, 124 * s}, 16 * s); },
               [&](P p) { return Rgba{glow.r, glow.g, glow.b, 0.3f + 0.7f * (p.y / r.h)}; });
}

void Rim(Raster& r, int spokes) {
    const P c = At(r, 0.5f, 0.5f);
    const float s = r.w / 144.0f;
    r.Fill([&](P p) { return Circle(p, c, 62 * s); }, Hex("#1A1A1A"));
    r.Fill([&](P p) { return Circle(p, c, 44 * s); }, Gradient(Hex("#F2F5F9"), Hex("#8E98A6"), r.h));
    r.Fill([&](P p) { return Circle(p, c, 36 * s); }, Hex("#3A4152"));
    r.Fill([&](P p) {
        float d = 1e9f;
        // Spokes are spread evenly, with the first one pointing up. They end at radius 38, past
        // the dark disc's 36, so that they reach the metal ring. The hub is drawn last and covers
        // the place where they meet.
        for (int i = 0; i < spokes; ++i) {
            const float a = 2 * Pi * i / spokes;
            d = Union(d, Segment(p, c, {c.x + std::sin(a) * 38 * s, c.y - std::cos(a) * 38 * s}, 9 * s));
        }
        return d;
    }, Hex("#D8DEE8"));
    r.Fill([&](P p) { return Circle(p, c, 10 * s); }, Hex("#D8DEE8"));
}

void Shirt(Raster& r, Rgba color) {
    const float s = r.w / 144.0f;
    const P c = At(r, 0.5f, 0.5f);
    const std::vector<P> shirt{{c.x - 20 * s, c.y - 48 * s}, {c.x + 20 * s, c.y - 48 * s}, {c.x + 58 * s, c.y - 22 * s},
                               {c.x + 44 * s, c.y}, {c.x + 30 * s, c.y - 8 * s}, {c.x + 30 * s, c.y + 52 * s},
                               {c.x - 30 * s, c.y + 52 * s}, {c.x - 30 * s, c.y - 8 * s}, {c.x - 44 * s, c.y},
                               {c.x - 58 * s, c.y - 22 * s}};
    // Grown by 3 units beyond the corners above, and blended to the full colour at 80% of the
    // height.
    r.Fill([&](P p) { return Polygon(p, shirt) - 3 * s; }, Gradient(White, color, r.h * 0.8f));
}

// The border is given as left, bottom, right, top and is zero when left out. The draw function is
// kept and called after the list has been returned, so a lambda passed here must capture by value.
SpriteDef Def(std::string name, int w, int h, std::function<void(Raster&)> draw, std::array<int, 4> border = {}) {
    return {std::move(name), w, h, border, std::move(draw)};
}

}  // namespace

std::vector<SpriteDef> CommonSprites() {
    // The button's lower border is 34 because its 6 px edge is added to the 1 px margin and the
    // corner of 27. Its upper border of 30 covers the 28 px that the corner needs there.
    std::vector<SpriteDef> defs{
        Def("panel", 64, 64, Panel, {28, 28, 28, 28}),
        Def("button", 64, 72, Button, {28, 34, 28, 30}),
        Def("disc", 128, 128, Disc),
        Def("ring", 160, 160, [](Raster& r) { RingShape(r, 12); }),
        Def("ring_thin", 160, 160, [](Raster& r) { RingShape(r, 5); }),
        Def("glow", 128, 128, Glow),
        Def("vignette", 128, 128, Vignette),
        Def("icon_gold", 144, 144, Coin),
        Def("icon_nos", 144, 144, [](Raster& r) { NosBottle(r, Hex("#1E7BE0"), Hex("#6CC8FF")); }),
        Def("icon_nos_on", 144, 144, [](Raster& r) { NosBottle(r, Hex("#2EE6FF"), Hex("#E8FDFF")); }),
        Def("icon_shield", 144, 144, Shield),
        Def("icon_garage", 144, 144, Car),
        Def("icon_shop", 144, 144, Bag),
        Def("icon_pass", 144, 144, Crown),
        Def("icon_task", 144, 144, Clipboard),
        Def("icon_setting", 144, 144, Gear),
        Def("icon_lock", 144, 144, Lock),
        Def("icon_plus", 72, 72, Plus),
        Def("icon_ad", 96, 96, PlayBadge),
        Def("去广告", 96, 96, NoAds),
        Def("arrow_left", 96, 96, [](Raster& r) { Chevron(r, false); }),
        Def("arrow_right", 96, 96, [](Raster& r) { Chevron(r, true); }),
        Def("dot", 40, 40, Dot),
        Def("gauge", 320, 320, [](Raster& r) { Gauge(r, 30); }),
    };
    // The upper bound is tied to DigitStrokes, which has shapes up to 6; a higher rank needs a new
    // entry there first.
    for (int rank = 1; rank <= 6; ++rank)
        defs.push_back(Def("rank_" + std::to_string(rank), 144, 144, [rank](Raster& r) { RankBadge(r, rank); }));
    return defs;
}

std::vector<SpriteDef> ShopIconSprites() {
    // The same three drawings, with the same bottle colours, appear in CommonSprites and
    // CurrencySprites under other names or in other outputs. A new colour has to be set in all
    // three lists to keep them alike.
    return {Def("钱1", 144, 144, Coin),
            Def("氮气1", 144, 144, [](Raster& r) { NosBottle(r, Hex("#1E7BE0"), Hex("#6CC8FF")); }),
            Def("盾1", 144, 144, Shield)};
}

std::vector<SpriteDef> CarIconSprites() {
    std::vector<SpriteDef> defs;
    // The first three vehicles, 2000001 to 2000003, are drawn as motorcycles and the next three as
    // cars.
    for (int k = 0; k < 6; ++k) {
        const Rgba body = Hex(ItemPalette[k]);
        defs.push_back(Def("car_" + std::to_string(2000001 + k), 144, 144,
                           [k, body](Raster& r) { k < 3 ? Moto(r, body) : CarSide(r, body); }));
    }
    return defs;
}

std::vector<SpriteDef> PaintIconSprites() {
    std::vector<SpriteDef> defs;
    // Uses the whole palette of 18 colours, so this count must not grow beyond ItemPalette. Each
    // colour gives two entries: paint_2010001 is the square picture and 2010001 the wide one.
    for (int k = 0; k < 18; ++k) {
        const Rgba paint = Hex(ItemPalette[k]);
        const std::string id = std::to_string(2010001 + k);
        defs.push_back(Def("paint_" + id, 144, 144, [paint](Raster& r) { Bucket(r, paint); }));
        defs.push_back(Def(id, 216, 144, [paint](Raster& r) { Bucket(r, paint); }));
    }
    return defs;
}

std::vector<SpriteDef> NeonLampSprites() {
    std::vector<SpriteDef> defs;
    static const char* const glows[] = {"#3A4152", "#2EE6FF", "#FF4FD8", "#3DDC84", "#FFB81C", "#B36BFF"};
    // The identifiers start at 2020000 itself, while the vehicles and paints start at 1. The count
    // must match the number of colours in glows.
    for (int k = 0; k < 6; ++k) {
        const Rgba glow = Hex(glows[k]);
        defs.push_back(Def("neonlamp_" + std::to_string(2020000 + k), 144, 144, [glow](Raster& r) { TyreMark(r, glow); }));
    }
    return defs;
}

std::vector<SpriteDef> ItemPictureSprites() {
    std::vector<SpriteDef> defs;
    // Spokes follow the identifier: 2030001 has 3 and 2030006 has 8.
    for (int k = 0; k < 6; ++k)
        defs.push_back(Def("icon_wheel_" + std::to_string(2030001 + k), 144, 144, [k](Raster& r) { Rim(r, 3 + k); }));
    for (int group = 0; group < 3; ++group) {
        for (int k = 1; k <= 3; ++k) {
            const Rgba tint = Hex(k == 1 ? "#B8BCC2" : k == 2 ? "#2EE6FF" : "#FFB81C");
            // Each group takes a block of ten: group 1 with k 2 gives icon_part_2040012.
            const std::string name = "icon_part_" + std::to_string(2040000 + group * 10 + k);
            if (group == 2) {
                defs.push_back(Def(name, 144, 144, [](Raster& r) { Rim(r, 5); }));
            } else {
                defs.push_back(Def(name, 144, 144, [tint, group](Raster& r) {
                    Gear(r);
                    // Gear draws in white, so multiplying by the tint gives exactly the tint. The
                    // alpha is left alone, which keeps the hole and the outline as they were.
                    for (auto& px : r.pixels) px = {px.r * tint.r, px.g * tint.g, px.b * tint.b, px.a};
                    // The disc of radius 12 sits inside the gear's hole of radius 20. It is drawn
                    // after the tinting, so it keeps its own colour.
                    if (group == 1) r.Fill([&](P p) { return Circle(p, At(r, 0.5f, 0.5f), 12); }, Hex("#1A1A1A"));
                }));
            }
        }
    }
    for (int k = 0; k < 4; ++k) {
        // Outfits use palette entries 6 to 9, so the first one, 3010001, takes the seventh colour.
        const Rgba color = Hex(ItemPalette[k + 6]);
        defs.push_back(Def("icon_outfit_" + std::to_string(3010001 + k), 144, 144, [color](Raster& r) { Shirt(r, color); }));
    }
    return defs;
}

std::vector<SpriteDef> CurrencySprites() {
    return {Def("icon_gold", 144, 144, Coin),
            Def("icon_nos", 144, 144, [](Raster& r) { NosBottle(r, Hex("#1E7BE0"), Hex("#6CC8FF")); }),
            Def("icon_shield", 144, 144, Shield)};
}

}  // namespace uigen
