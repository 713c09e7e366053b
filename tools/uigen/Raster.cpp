/*
 * Turns signed distances into pixels: Fill asks a shape for its distance at each pixel's centre,
 * makes coverage of it and blends the colour in. The shape functions share one convention,
 * negative inside and measured in pixels, which is what lets callers join, cut or grow them with
 * plain min, max and subtraction. Colours are kept unmultiplied by alpha, so Fill divides by the
 * resulting alpha, while Blit overwrites without blending.
 */
#include "Raster.h"

#include <cstdlib>
#include <cstring>
#include <numbers>

namespace uigen {

Rgba Hex(const char* hex) {
    if (*hex == '#') ++hex;
    auto channel = [&](int i) {
        char two[3] = {hex[2 * i], hex[2 * i + 1], 0};
        return static_cast<float>(std::strtol(two, nullptr, 16)) / 255.0f;
    };
    // Counted after the '#': "#FF000080" has eight digits and gets alpha 128/255, about 0.5; six
    // digits mean opaque.
    const bool alpha = std::strlen(hex) >= 8;
    return {channel(0), channel(1), channel(2), alpha ? channel(3) : 1.0f};
}

void Raster::Fill(const Sdf& sdf, Rgba color) {
    Fill(sdf, [color](P) { return color; });
}

void Raster::Fill(const Sdf& sdf, const std::function<Rgba(P)>& shade) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const P p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // The edge is one pixel wide: distance -0.5 covers fully, 0 half, 0.5 nothing.
            const float coverage = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
            if (coverage <= 0) continue;
            Rgba c = shade(p);
            const float a = c.a * coverage;
            Rgba& d = pixels[static_cast<std::size_t>(y * w + x)];
            const float out = a + d.a * (1 - a);
            if (out <= 0) continue;
            d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
            d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
            d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
            d.a = out;
        }
    }
}

// Replaces alpha as well as colour. Nothing is clipped, so `src` must lie wholly inside this
// picture.
void Raster::Blit(const Raster& src, int x0, int y0) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            pixels[static_cast<std::size_t>((y0 + y) * w + x0 + x)] = src.pixels[static_cast<std::size_t>(y * src.w + x)];
}

// Measures from the rectangle shrunk by r, then takes r off. With half 10 by 10 and r 2, the
// centre has q = -8, giving -8 - 2 = -10.
float RoundRect(P p, P c, P half, float r) {
    const float qx = std::abs(p.x - c.x) - half.x + r;
    const float qy = std::abs(p.y - c.y) - half.y + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Circle(P p, P c, float r) { return std::hypot(p.x - c.x, p.y - c.y) - r; }

float Ring(P p, P c, float r, float width) { return std::abs(Circle(p, c, r)) - width / 2; }

float Segment(P p, P a, P b, float width) {
    const float bx = b.x - a.x, by = b.y - a.y;
    // The clamp holds the nearest point between a and b, which rounds the ends. The two must
    // differ, or this divides zero by zero.
    const float t = std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / (bx * bx + by * by), 0.0f, 1.0f);
    return std::hypot(p.x - a.x - bx * t, p.y - a.y - by * t) - width / 2;
}

float Polygon(P p, const std::vector<P>& v) {
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = p.x - v[i].x, wy = p.y - v[i].y;
        const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
        // Each edge crossed to the right of p flips `inside`, so winding does not matter.
        // Comparing with > on both ends counts a shared corner once and skips level edges, which
        // would divide by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -d : d;
}

float Arc(P p, P c, float r, float width, float from, float to) {
    float angle = std::atan2(p.x - c.x, -(p.y - c.y)) * 180.0f / std::numbers::pi_v<float>;
    // atan2 gives -180 to 180, so a sweep past the bottom needs a turn added: from 90 to 270, a
    // point at the left reads -90 and becomes 270.
    if (angle < from) angle += 360;
    const float ring = Ring(p, c, r, width);
    if (angle >= from && angle <= to) return ring;
    // Outside the sweep: the distance to the nearer end cap.
    auto end = [&](float deg) {
        const float rad = deg * std::numbers::pi_v<float> / 180.0f;
        const P e{c.x + std::sin(rad) * r, c.y - std::cos(rad) * r};
        return std::hypot(p.x - e.x, p.y - e.y) - width / 2;
    };
    return std::min(end(from), end(to));
}

}  // namespace uigen
