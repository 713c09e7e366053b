/*
 * Records rendering commands as plain values in a list and recycles the buffers that hold them.
 * Nothing is drawn while recording: each method appends one command, and their order is the order
 * of execution. A buffer comes from the pool's Get, is filled and executed, then goes back through
 * Release, which empties it.
 */
#include "engine/render/CommandBuffer.h"

#include <mutex>


namespace engine {

void CommandBuffer::GetTemporaryRT(int nameId, int width, int height, int depthBuffer, FilterMode filter,
                                   RenderTextureFormat format) {
    // The size is stored as given, so a -1 is still unresolved in the recorded command.
    commands_.push_back(GetTemporaryCmd{nameId, {width, height, depthBuffer, format}, filter});
}

void CommandBuffer::GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    commands_.push_back(GetTemporaryCmd{nameId, descriptor, filter});
}

void CommandBuffer::ReleaseTemporaryRT(int nameId) { commands_.push_back(ReleaseTemporaryCmd{nameId}); }

void CommandBuffer::SetGlobalFloat(int nameId, float value) { commands_.push_back(SetGlobalCmd{nameId, value}); }

void CommandBuffer::SetGlobalColor(std::string_view name, Color value) {
    // The name becomes an id while recording, so the command keeps no reference to the caller's
    // string.
    commands_.push_back(SetGlobalCmd{Shader::PropertyToID(name), value});
}

void CommandBuffer::SetGlobalVector(std::string_view name, Vector4 value) {
    commands_.push_back(SetGlobalCmd{Shader::PropertyToID(name), value});
}

void CommandBuffer::SetGlobalMatrix(std::string_view name, const Matrix4x4& value) {
    commands_.push_back(SetGlobalCmd{Shader::PropertyToID(name), value});
}

void CommandBuffer::SetGlobalTexture(int nameId, RenderTargetIdentifier target) {
    // The identifier is stored as it is, in a command of its own, because it is not a shader
    // value.
    commands_.push_back(SetGlobalTargetCmd{nameId, target});
}

void CommandBuffer::Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination) {
    Blit(source, destination, nullptr, 0);
}

void CommandBuffer::Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination, const Material* material,
                         int pass) {
    // Only the material's pointer is kept, so it must outlive the execution of the buffer.
    commands_.push_back(BlitCmd{source, destination, material, pass});
}

void CommandBuffer::SetRenderTarget(RenderTargetIdentifier target) { commands_.push_back(SetTargetCmd{target}); }

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, Color background) {
    commands_.push_back(ClearCmd{clearDepth, clearColor, background});
}

void CommandBuffer::DrawMesh(std::shared_ptr<const Mesh> mesh, const Matrix4x4& matrix, const Material* material,
                             int pass) {
    // The mesh is shared and stays alive with the command; the material is a bare pointer and does
    // not.
    commands_.push_back(DrawMeshCmd{std::move(mesh), matrix, material, pass});
}

namespace {

struct Pool {
    std::mutex lock;
    std::vector<std::unique_ptr<CommandBuffer>> free;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

// Ownership passes to the caller, who gives the buffer back with Release.
CommandBuffer* CommandBufferPool::Get(std::string_view name) {
    Pool& pool = ThePool();
    std::unique_ptr<CommandBuffer> buffer;
    {
        std::lock_guard guard(pool.lock);
        if (!pool.free.empty()) {
            buffer = std::move(pool.free.back());
            pool.free.pop_back();
        }
    }
    // Allocated after the lock is released, so other threads do not wait for it.
    if (!buffer) buffer = std::make_unique<CommandBuffer>();
    buffer->name = name;
    return buffer.release();
}

// Release a buffer once only, since the pool becomes its sole owner.
void CommandBufferPool::Release(CommandBuffer* buffer) {
    if (!buffer) return;
    // Clearing keeps the list's capacity for the next recording.
    buffer->Clear();
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    pool.free.emplace_back(buffer);
}

int CommandBufferPool::pooledCount() {
    Pool& pool = ThePool();
    std::lock_guard guard(pool.lock);
    return static_cast<int>(pool.free.size());
}

}  // namespace engine
