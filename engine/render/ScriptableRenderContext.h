#pragma once

#include <functional>
#include <vector>

#include "engine/render/CommandBuffer.h"

namespace engine {

// Runs command buffers for the camera being drawn. Executing copies nothing and runs the commands at once,
// so a pass may release its buffer right after. A context made without an executor (in tests) keeps a copy
// of every buffer it was given instead.
class ScriptableRenderContext {
public:
    using Executor = std::function<void(const CommandBuffer&)>;

    ScriptableRenderContext() = default;
    explicit ScriptableRenderContext(Executor executor) : executor_(std::move(executor)) {}

    void ExecuteCommandBuffer(const CommandBuffer& buffer);
    const std::vector<CommandBuffer>& executed() const { return executed_; }

private:
    Executor executor_;
    std::vector<CommandBuffer> executed_;
};

}  // namespace engine
