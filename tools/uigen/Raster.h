#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// A small RGBA picture drawn from signed distances (negative inside, in pixels), anti-aliased over one pixel
// and blended over what is there.
namespace uigen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// "#RRGGBB" or "#RRGGBBAA".
Rgba Hex(const char* hex);

struct P {
    float x = 0, y = 0;
};

using Sdf = std::function<float(P)>;

class Raster {
public:
    Raster(int width, int height) : w(width), h(height), pixels(static_cast<std::size_t>(width * height)) {}

    // Coverage from the distance, blended in with `color`; `shade` may vary the colour over the picture.
    void Fill(const Sdf& sdf, Rgba color);
    void Fill(const Sdf& sdf, const std::function<Rgba(P)>& shade);
    // Copies `src` in with its top-left corner at (x, y).
    void Blit(const Raster& src, int x, int y);

    int w, h;
    std::vector<Rgba> pixels;  // row 0 at the top
};

// Shapes. Coordinates in pixels, y down.
float RoundRect(P p, P centre, P half, float radius);
float Circle(P p, P centre, float radius);
float Ring(P p, P centre, float radius, float width);
float Segment(P p, P a, P b, float width);
float Polygon(P p, const std::vector<P>& points);
// A ring's part from angle `from` to `to` (degrees, 0 up, clockwise).
float Arc(P p, P centre, float radius, float width, float from, float to);

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }

}  // namespace uigen
