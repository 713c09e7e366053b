#pragma once

#include <string_view>

#include "engine/core/Texture.h"
#include "engine/render/Shader.h"

namespace engine {

// Names what a command draws into or reads from: the camera's colour target, a temporary target by
// property id, or a texture.
struct RenderTargetIdentifier {
    enum class Kind { None, CameraTarget, Temporary, Texture };

    Kind kind = Kind::None;
    int nameId = -1;
    const Texture* texture = nullptr;

    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(int temporaryNameId) : kind(Kind::Temporary), nameId(temporaryNameId) {}
    RenderTargetIdentifier(std::string_view temporaryName)
        : RenderTargetIdentifier(Shader::PropertyToID(temporaryName)) {}
    RenderTargetIdentifier(const Texture* t) : kind(Kind::Texture), texture(t) {}
    static RenderTargetIdentifier CameraTarget() {
        RenderTargetIdentifier id;
        id.kind = Kind::CameraTarget;
        return id;
    }

    friend bool operator==(const RenderTargetIdentifier&, const RenderTargetIdentifier&) = default;
};

}  // namespace engine
