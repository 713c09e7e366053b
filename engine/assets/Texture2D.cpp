/*
 * Keeps an image as one array of RGBA bytes and fills it from PNG files through stb_image. Reading
 * and writing a pixel use the same offset, (y * width + x) * 4, but differ outside the picture: a
 * read takes the nearest edge pixel, a write does nothing.
 */
#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/ContentError.h"

// Kept private to this file, so another module may carry its own copy of the decoder.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

// Negative sizes become 0, which leaves the pixel array empty.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

Color Texture2D::GetPixel(int x, int y) const {
    // An empty picture must leave here, because clamp would otherwise get an upper bound of -1.
    if (pixels_.empty()) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const float channels[4] = {color.r, color.g, color.b, color.a};
    // Adding 0.5 rounds to nearest: 0.5 gives 128, and 1.0 gives 255.5, cut to 255.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    Changed();
}

std::unique_ptr<Texture2D> Texture2D::FromPng(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not used.
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) throw ContentError(file.string(), "", std::string("not a readable PNG: ") + stbi_failure_reason());
    auto texture = std::make_unique<Texture2D>(width, height);
    // PNG rows run top to bottom; ours bottom to top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&texture->pixels_[(height - 1 - y) * row], data + static_cast<std::size_t>(y) * row, row);
    stbi_image_free(data);
    texture->name = file.stem().string();
    return texture;
}

}  // namespace engine
