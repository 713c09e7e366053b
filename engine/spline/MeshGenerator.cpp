#include "engine/spline/MeshGenerator.h"

#include <future>
#include <map>
#include <utility>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshReceiver.h"
#include "engine/core/Transform.h"
#include "engine/spline/RingMeshSimplifier.h"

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
    std::map<float, std::shared_ptr<Mesh>> coarser;  // by tolerance: one copy for every receiver that takes it
    for (MeshReceiver* receiver : GetComponents<MeshReceiver>()) {
        const float tolerance = receiver->surfaceTolerance();
        if (tolerance <= 0.0f) {
            receiver->ReceiveMesh(mesh_);
            continue;
        }
        std::shared_ptr<Mesh>& copy = coarser[tolerance];
        if (!copy) copy = std::make_shared<Mesh>(RingMeshSimplifier::Simplify(*mesh_, builder.layout(), tolerance));
        receiver->ReceiveMesh(copy);
    }
}

Task<> MeshGenerator::RebuildAsync() {
    Task<> task = Build(std::make_shared<SplineMeshBuilder>(Builder()), ++generation_);
    task.SetOwner(Ref<Object>(this));
    return task;
}

Task<> MeshGenerator::Build(std::shared_ptr<SplineMeshBuilder> builder, int generation) {
    if (multithreaded) {
        // The worker builds while a frame runs; the mesh is taken at the next frame whatever the worker's pace
        // (waiting for it if need be), so a run on a fixed step replays frame for frame.
        std::future<void> built = std::async(std::launch::async, [builder] { builder->Run(); });
        co_await NextFrame();
        built.get();
    } else {
        while (!builder->Step(trianglesPerFrame)) co_await NextFrame();
    }
    if (generation == generation_) Take(*builder);
}

}  // namespace engine
