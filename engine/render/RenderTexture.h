#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Texture.h"

namespace engine {

enum class RenderTextureFormat { Default, ARGB32, ARGBHalf, RFloat };

struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    int depthBufferBits = 24;
    RenderTextureFormat colorFormat = RenderTextureFormat::Default;
};

// A texture a camera draws into (a showcase in a screen) and a raw image may show.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBufferBits = 24,
                  RenderTextureFormat format = RenderTextureFormat::Default);
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);

    int width() const override { return descriptor_.width; }
    int height() const override { return descriptor_.height; }
    const RenderTextureDescriptor& descriptor() const { return descriptor_; }

    // A render texture as content, loaded by resource path (Resources::Load<RenderTexture>("rt_car_3_package")):
    // <content root>/Resources/<path>.renderTexture, a JSON object
    //   {"width": 512, "height": 512, "depthBufferBits": 24, "colorFormat": "ARGB32"}
    // (depth and format optional). Throws ContentError naming the file and the member at fault.
    static std::shared_ptr<RenderTexture> FromFile(const std::filesystem::path& file);

private:
    RenderTextureDescriptor descriptor_;
};

}  // namespace engine
