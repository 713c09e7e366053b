#include "engine/spline/MeshGenerator.h"

#include <exception>
#include <thread>
#include <utility>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshReceiver.h"
#include "engine/core/Transform.h"

namespace engine {

SplineMeshBuilder MeshGenerator::Builder() const {
    MeshShape shape = Shape();
    shape.size = size;
    shape.color = color;
    shape.offset = offset;
    shape.rotation = rotation;
    shape.uvScale = uvScale;
    const SplineComputer* s = spline.get();
    return SplineMeshBuilder(s ? s->curve() : SplineCurve(), shape, clipFrom, clipTo,
                             transform()->worldToLocalMatrix());
}

void MeshGenerator::RebuildImmediate() {
    ++generation_;
    SplineMeshBuilder builder = Builder();
    builder.Run();
    Take(builder);
}

void MeshGenerator::Take(SplineMeshBuilder& builder) {
    auto mesh = std::make_shared<Mesh>(std::move(builder.mesh()));
    mesh->name = gameObject()->name;
    mesh_ = std::move(mesh);
    for (MeshReceiver* receiver : GetComponents<MeshReceiver>()) receiver->ReceiveMesh(mesh_);
}

Task<> MeshGenerator::RebuildAsync() {
    Task<> task = Build(std::make_shared<SplineMeshBuilder>(Builder()), ++generation_);
    task.SetOwner(Ref<Object>(this));
    return task;
}

Task<> MeshGenerator::Build(std::shared_ptr<SplineMeshBuilder> builder, int generation) {
    if (multithreaded) {
        TaskCompletionSource<> finished;
        std::thread([builder, finished]() mutable {
            try {
                builder->Run();
                finished.TrySetResult();
            } catch (...) {
                finished.TrySetException(std::current_exception());
            }
        }).detach();
        co_await finished.Task();
    } else {
        while (!builder->Step(trianglesPerFrame)) co_await NextFrame();
    }
    if (generation == generation_) Take(*builder);
}

}  // namespace engine
