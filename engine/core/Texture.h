#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
enum class FilterMode { Point, Bilinear, Trilinear };

// Anything a graphic or material draws from: pictures loaded from content, font atlases, render targets.
// The renderer maps each to its own GPU texture; the rest of the engine only needs the size and sampling.
class Texture : public Object {
public:
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Moves whenever the contents change, so the renderer knows to upload them again.
    std::uint64_t version() const { return version_; }

    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    FilterMode filterMode = FilterMode::Bilinear;

protected:
    void Changed() { ++version_; }

private:
    std::uint64_t version_ = 1;
};

}  // namespace engine
