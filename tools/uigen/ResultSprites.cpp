// The result and boss screens' pictures: rank cups, title ribbons, the light behind a cup, pass experience,
// the reward bars' icons, the boss cups, rung plates, badges, the boss portraits and the scrolling stripes.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Sprites.h"

namespace uigen {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
const Rgba White{1, 1, 1, 1};

// Shapes by their corners, as the pictures below are laid out.
Sdf Box(float x0, float y0, float x1, float y1, float radius) {
    // Corners become centre and half size: 44, 14, 468, 104 gives centre (256, 59) and half (212,
    // 45).
    return [=](P p) { return RoundRect(p, {(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}, radius); };
}
Sdf Disc(float cx, float cy, float radius) {
    return [=](P p) { return Circle(p, {cx, cy}, radius); };
}
Sdf Band(float cx, float cy, float radius, float width) {
    return [=](P p) { return Ring(p, {cx, cy}, radius, width); };
}
Sdf Line(P a, P b, float width) {
    return [=](P p) { return Segment(p, a, b, width); };
}
Sdf Shape(std::vector<P> points) {
    // The closure owns the points, so the shape outlives the vector it was built from, such as the
    // local one in StarShape.
    return [points = std::move(points)](P p) { return Polygon(p, points); };
}
// Corners alternate between the outer and inner radius, starting with an outer one straight up.
// Five points make ten corners, 36 degrees apart.
Sdf StarShape(float cx, float cy, float outer, float inner, int points) {
    std::vector<P> v;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = Pi * i / points;
        const float r = i % 2 ? inner : outer;
        v.push_back({cx + std::sin(a) * r, cy - std::cos(a) * r});
    }
    return Shape(std::move(v));
}
Sdf Both(Sdf a, Sdf b) {
    return [a, b](P p) { return Union(a(p), b(p)); };
}
// Taking `by` off the distance moves the edge outwards by that many pixels.
Sdf Grown(Sdf a, float by) {
    return [a, by](P p) { return a(p) - by; };
}

// A shape painted with a dark rim around it.
void Outlined(Raster& r, const Sdf& d, Rgba fill, Rgba rim, float width) {
    // The rim is the whole shape grown and painted first; the fill then covers all but the outer
    // `width` pixels. The shape needs that much room before the picture's edge.
    r.Fill(Grown(d, width), rim);
    r.Fill(d, fill);
}

// Brightness falls in a straight line from 1.1 at the top to `darkenTo` at `height`: with 0.75 and
// 256, row 128 gets 0.925. Alpha is left alone.
std::function<Rgba(P)> Shaded(Rgba top, float darkenTo, float height) {
    return [=](P p) {
        const float k = 1.1f - (1.1f - darkenTo) * std::clamp(p.y / height, 0.0f, 1.0f);
        return Rgba{top.r * k, top.g * k, top.b * k, top.a};
    };
}

struct Metal {
    Rgba main, dark, light;
};

void Trophy(Raster& r, Metal m) {
    // The layout is drawn for a 256 pixel square and scaled by width alone, so the picture must be
    // square. At 96 pixels k is 0.375 and the rim of 7 becomes about 2.6.
    const float k = r.w / 256.0f;
    auto s = [k](float v) { return v * k; };
    Sdf bowl = Both(Shape({{s(62), s(40)}, {s(194), s(40)}, {s(170), s(126)}, {s(86), s(126)}}), Disc(s(128), s(108), s(44)));
    Sdf handles = Both(Band(s(62), s(80), s(26), s(12)), Band(s(194), s(80), s(26), s(12)));
    Sdf stem = Box(s(114), s(140), s(142), s(192), s(4));
    Sdf base = Both(Box(s(82), s(184), s(174), s(212), s(8)), Box(s(64), s(206), s(192), s(234), s(8)));
    // The parts are joined before outlining, so the rim follows the whole silhouette; outlined one
    // by one, they would show dark seams where they meet. Details come afterwards, on top.
    Outlined(r, Both(Both(bowl, handles), Both(stem, base)), m.main, m.dark, s(7));
    r.Fill(Box(s(66), s(36), s(190), s(52), s(6)), m.dark);
    r.Fill(Box(s(86), s(58), s(100), s(118), s(7)), m.light);
    r.Fill(StarShape(s(136), s(92), s(24), s(11), 5), m.light);
    r.Fill(Box(s(70), s(214), s(186), s(222), s(4)), m.light);
}

void Ribbon(Raster& r, Rgba main, Rgba dark) {
    for (bool right : {false, true}) {
        // Mirrors the left tail for the right one: in a picture 512 wide, 78 becomes 434. This
        // reverses the order of the corners, which Polygon allows.
        auto x = [&](float v) { return right ? r.w - v : v; };
        r.Fill(Shape({{x(4), 40}, {x(78), 40}, {x(78), 118}, {x(4), 118}, {x(30), 79}}), dark);
    }
    // Painted after the tails to hide their inner ends, from x = 44 to 78 on the left. The shade
    // goes from 1.1 at y = 14 down to 0.85 at y = 104.
    r.Fill(Box(44, 14, 468, 104, 18), [main](P p) {
        const float k = 1.1f - 0.25f * std::clamp((p.y - 14) / 90.0f, 0.0f, 1.0f);
        return Rgba{main.r * k, main.g * k, main.b * k, 1};
    });
    r.Fill(Box(60, 22, 452, 30, 4), Rgba{1, 1, 1, 0.35f});
}

void Light(Raster& r) {
    const float h = r.w / 2.0f;
    r.Fill(Disc(h, h, h), [h](P p) {
        const float d = std::hypot(p.x - h, p.y - h) / h;
        // cos(12 angle) peaks twelve times round the circle, and the max keeps a floor of 0.45
        // between the rays. Halfway out, alpha is about 0.33 on a ray and 0.15 between two.
        const float rays = 0.45f + 0.55f * std::max(0.0f, std::cos(12 * std::atan2(p.y - h, p.x - h)));
        // The inner max matters at the rim, where d can pass 1 and pow of a negative base would
        // give NaN.
        return Rgba{1, 1, 1, std::clamp(std::pow(std::max(0.0f, 1 - d), 1.6f) * rays, 0.0f, 1.0f)};
    });
}

// A soft upright beam, brightest in its middle.
void Beam(Raster& r) {
    const float cx = r.w / 2.0f, cy = r.h / 2.0f;
    r.Fill(Box(0, 0, static_cast<float>(r.w), static_cast<float>(r.h), 1), [=](P p) {
        // Squaring `across` makes the light fall off faster sideways: halfway to the side it is
        // 0.25, halfway to the top 0.5.
        const float across = std::max(0.0f, 1 - std::abs(p.x - cx) / cx), along = std::max(0.0f, 1 - std::abs(p.y - cy) / cy);
        return Rgba{1, 1, 1, across * across * along};
    });
}

void Xp(Raster& r) {
    const float h = r.w / 2.0f, k = r.w / 96.0f;
    Outlined(r, StarShape(h, h + 3 * k, 44 * k, 21 * k, 5), Hex("#B36BFF"), Hex("#5B22A0"), 4 * k);
    r.Fill(StarShape(h - 3 * k, h, 22 * k, 10 * k, 5), Hex("#E6CCFF"));
}

// `lit` changes colours and never shapes, so the gray and the coloured picture line up exactly.
// PaintDrop and NosCan keep the same rule.
void Wheel(Raster& r, bool lit) {
    r.Fill(Band(64, 64, 46, 20), lit ? Hex("#2B2F36") : Hex("#5C6068"));
    r.Fill(Band(64, 64, 46, 4), lit ? Hex("#474C55") : Hex("#6E737B"));
    r.Fill(Disc(64, 64, 30), lit ? Hex("#FFB81C") : Hex("#9AA0A8"));
    for (int i = 0; i < 5; ++i) {
        // Five spokes, 72 degrees apart, the first straight up. With its round end a spoke reaches
        // 24 + 3.5 = 27.5, inside the disc of 30.
        const float a = 2 * Pi * i / 5;
        r.Fill(Line({64, 64}, {64 + 24 * std::sin(a), 64 - 24 * std::cos(a)}, 7), lit ? Hex("#C98A00") : Hex("#7D838B"));
    }
    r.Fill(Disc(64, 64, 9), lit ? Hex("#3A3D42") : Hex("#5C6068"));
}

void PaintDrop(Raster& r, bool lit) {
    // The triangle's lower corners lie about 34 from the disc's centre, inside its radius of 36,
    // so the tip grows out of the round part without a notch.
    Outlined(r, Both(Disc(64, 80, 36), Shape({{64, 10}, {33, 66}, {95, 66}})), lit ? Hex("#FF4F8B") : Hex("#8A9099"),
             lit ? Hex("#A3164A") : Hex("#5C6068"), 4);
    r.Fill(Box(44, 66, 56, 98, 6), lit ? Hex("#FFB3CD") : Hex("#B2B7BE"));
}

void NosCan(Raster& r, bool lit) {
    Outlined(r, Both(Box(38, 36, 90, 120, 16), Box(54, 16, 74, 40, 4)), lit ? Hex("#2EA8FF") : Hex("#8A9099"),
             lit ? Hex("#0E4E8C") : Hex("#5C6068"), 4);
    r.Fill(Box(50, 8, 78, 20, 4), lit ? Hex("#FF5A5A") : Hex("#6E737B"));
    r.Fill(Box(38, 62, 90, 94, 2), lit ? Hex("#DFF4FF") : Hex("#B2B7BE"));
    r.Fill(Shape({{70, 64}, {52, 81}, {62, 81}, {58, 93}, {76, 75}, {65, 75}}), lit ? Hex("#FFB81C") : Hex("#6E737B"));
}

void Tick(Raster& r) {
    Outlined(r, Disc(48, 48, 38), Hex("#3DDC84"), Hex("#1E8A4F"), 4);
    // Both strokes end at (42, 64), where their round caps close the elbow. Joined into one shape,
    // they are blended once.
    r.Fill(Both(Line({28, 50}, {42, 64}, 11), Line({42, 64}, {68, 34}, 11)), White);
}

void Burst(Raster& r) {
    r.Fill(StarShape(48, 48, 46, 36, 14), Hex("#FF5A5A"));
    r.Fill(Disc(48, 48, 32), Hex("#FF7373"));
}

// With y down, the strokes meet at the bottom, so the arrow points down.
void Arrow(Raster& r) { r.Fill(Both(Line({20, 32}, {48, 60}, 16), Line({48, 60}, {76, 32}, 16)), White); }

void Exclaim(Raster& r) {
    r.Fill(Disc(32, 32, 29), Hex("#FFB81C"));
    r.Fill(Line({32, 15}, {32, 36}, 8), Hex("#1A1A1A"));
    r.Fill(Disc(32, 47, 5), Hex("#1A1A1A"));
}

// A blue panel with a rim, lighter at the top; `depth` darkens it for plates set on it.
void BluePanel(Raster& r, float depth) {
    r.Fill(Box(0, 0, 64, 64, 20), Hex("#15346E"));
    // Inset 3 with radius 20 - 3 = 17, which keeps the rim even round the corners. `depth` reaches
    // this inner part alone: 0.45 leaves 55 percent of the colour and the rim unchanged.
    r.Fill(Box(3, 3, 61, 61, 17), [depth](P p) {
        const float t = p.y / 64.0f, k = 1 - depth;
        return Rgba{(0.23f - 0.1f * t) * k, (0.51f - 0.2f * t) * k, (0.96f - 0.3f * t) * k, 1};
    });
}

void Bar(Raster& r) { r.Fill(Box(0, 0, 32, 32, 14), White); }

void Portrait(Raster& r, Rgba main, Rgba dark) {
    r.Fill(Disc(128, 128, 126), dark);
    r.Fill(Disc(128, 128, 116), Shaded(main, 0.75f, 256));
    const Sdf inside = Disc(128, 128, 116);
    // The larger of two distances is the overlap, so a clipped shape stays inside the disc. The
    // shape at the bottom needs it: its corner (40, 256) is about 155 from the centre, against a
    // radius of 116.
    auto clip = [inside](Sdf d) { return [inside, d](P p) { return std::max(d(p), inside(p)); }; };
    r.Fill(clip(Shape({{40, 256}, {60, 206}, {196, 206}, {216, 256}})), Hex("#2B2F36"));
    // The rim grows from the clipped shape, so clipping comes before outlining.
    Outlined(r, clip(Disc(128, 126, 76)), Hex("#2B2F36"), Hex("#14171C"), 4);
    r.Fill(clip(Box(118, 50, 138, 112, 9)), main);
    r.Fill(Box(70, 112, 186, 160, 24), [](P p) {
        const float t = (p.x - 70) / 116.0f;
        return Rgba{0.15f + 0.5f * t, 0.85f - 0.2f * t, 1.0f, 1};
    });
    r.Fill(Box(84, 120, 140, 130, 5), Rgba{1, 1, 1, 0.6f});
    r.Fill(Box(102, 186, 154, 204, 8), Hex("#3A3F4A"));
}

void Stripes(Raster& r) {
    // x + y is constant along a diagonal: sums 0 to 32 are faint white, 32 to 64 clear, then it
    // repeats. The period of 64 goes twice into 128, so the stripes carry on from one tile to the
    // next.
    r.Fill(Box(0, 0, 128, 128, 1), [](P p) { return Rgba{1, 1, 1, std::fmod(p.x + p.y, 64.0f) < 32 ? 0.07f : 0.0f}; });
}

// The one `border` value is used for all four sides. The blue panels pass 24, more than their
// corner radius of 20, so the rounded corners fit within it.
SpriteDef Def(std::string name, int w, int h, std::function<void(Raster&)> draw, int border = 0) {
    return {std::move(name), w, h, {border, border, border, border}, std::move(draw)};
}

// A picture of the common atlas under another name.
SpriteDef Common(const char* name, std::string as) {
    // Size, border and drawing are taken over and the name alone changes. An unknown name gives an
    // empty definition, not an error.
    for (SpriteDef& def : CommonSprites())
        if (def.name == name) return {std::move(as), def.w, def.h, def.border, def.draw};
    return {};
}

}  // namespace

std::vector<SpriteDef> ResultSprites() {
    const Metal gold{Hex("#FFC933"), Hex("#B8740E"), Hex("#FFF2A6")};
    const Metal silver{Hex("#D8DEE6"), Hex("#7F8A97"), Hex("#FFFFFF")};
    const Metal bronze{Hex("#E09A5A"), Hex("#8E4E20"), Hex("#FFD2A8")};
    // Main and light are both white here, so the boss cup's highlights merge into its body and the
    // dark rim and band give it its form.
    const Metal white{White, Hex("#9AA0A8"), White};
    // The cups' lambdas capture their metal by value, because the drawing functions outlive these
    // locals.
    return {
        Def("cup_1", 256, 256, [gold](Raster& r) { Trophy(r, gold); }),
        Def("cup_2", 256, 256, [silver](Raster& r) { Trophy(r, silver); }),
        Def("cup_3", 256, 256, [bronze](Raster& r) { Trophy(r, bronze); }),
        Def("light", 256, 256, Light),
        Def("glow", 64, 256, Beam),
        Def("title_win", 512, 128, [](Raster& r) { Ribbon(r, Hex("#FFB81C"), Hex("#B8740E")); }),
        Def("title_other", 512, 128, [](Raster& r) { Ribbon(r, Hex("#3B82F6"), Hex("#1E4C9A")); }),
        Def("wheel_gray", 128, 128, [](Raster& r) { Wheel(r, false); }),
        Def("wheel_fill", 128, 128, [](Raster& r) { Wheel(r, true); }),
        Def("paint_gray", 128, 128, [](Raster& r) { PaintDrop(r, false); }),
        Def("paint_fill", 128, 128, [](Raster& r) { PaintDrop(r, true); }),
        Def("nos_gray", 128, 128, [](Raster& r) { NosCan(r, false); }),
        Def("nos_fill", 128, 128, [](Raster& r) { NosCan(r, true); }),
        Common("icon_gold", "1000001"),
        Common("icon_lock", "lock"),
        Def("boss_cup", 96, 96, [white](Raster& r) { Trophy(r, white); }),
        Def("xp", 96, 96, Xp),
        Def("tick", 96, 96, Tick),
        Def("new", 96, 96, Burst),
        Def("arrow", 96, 96, Arrow),
        Def("panel_blue", 64, 64, [](Raster& r) { BluePanel(r, 0); }, 24),
        Def("plate_blue", 64, 64, [](Raster& r) { BluePanel(r, 0.45f); }, 24),
        Def("感叹号", 64, 64, Exclaim),
        Def("bar", 32, 32, Bar, 14),
    };
}

// The portraits share one drawing and differ in two colours: the main one fills the disc and the
// upright bar on the head, the dark one the outer ring.
std::vector<SpriteDef> BossPictures() {
    return {Def("boss_1", 256, 256, [](Raster& r) { Portrait(r, Hex("#E8453C"), Hex("#7A1A14")); }),
            Def("boss_2", 256, 256, [](Raster& r) { Portrait(r, Hex("#2E8BFF"), Hex("#0F3F80")); }),
            Def("boss_3", 256, 256, [](Raster& r) { Portrait(r, Hex("#9B4DFF"), Hex("#47188A")); }),
            Def("result_stripes", 128, 128, Stripes)};
}

}  // namespace uigen
