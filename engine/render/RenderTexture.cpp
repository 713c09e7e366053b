#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBufferBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{width, height, depthBufferBits, format}) {}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : descriptor_(descriptor) {
    descriptor_.width = std::max(descriptor_.width, 1);
    descriptor_.height = std::max(descriptor_.height, 1);
}

}  // namespace engine
