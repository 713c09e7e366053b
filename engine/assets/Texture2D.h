#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Texture.h"
#include "engine/math/Color.h"

namespace engine {

// Pixels of an image asset, RGBA with 8 bits a channel, row 0 at the bottom (as texture coordinates run).
// The renderer uploads them, and again after a change.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height);

    int width() const override { return width_; }
    int height() const override { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    Color GetPixel(int x, int y) const;  // clamped to the edges
    void SetPixel(int x, int y, Color color);

    // Throws ContentError naming the file when it is not a readable PNG.
    static std::unique_ptr<Texture2D> FromPng(const std::filesystem::path& file);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
