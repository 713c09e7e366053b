/*
 * Passes each buffer to the executor, or appends a copy to executed_ without one.
 */
#include "engine/render/ScriptableRenderContext.h"

namespace engine {

void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    if (executor_) {
        executor_(buffer);
    } else {
        executed_.push_back(buffer);
    }
}

}  // namespace engine
