/*
 * Times GetComponent and GetComponents on identical objects. MakeObjects fills an emptied runtime,
 * one of the LookUp functions visits every object once per iteration, and a final reset ends the
 * use of the collected pointers. Setup and reset lie outside the state loop and are not timed. The
 * small named functions only choose the type to look for, and Sizes chooses how many objects there
 * are.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

// Component lookups as the per-frame code does them: by concrete type, by base class and by an interface
// mixed in with multiple inheritance, hits and misses, on objects with eight components: range(0) objects,
// 1k to 100k components in all.
namespace {

struct ISizeSource {
    virtual ~ISizeSource() = default;
    virtual float Size() const = 0;
};
struct IVertexFilter {
    virtual ~IVertexFilter() = default;
    virtual int Filter(int vertex) const = 0;
};
struct Visual : engine::Component {
    int order = 0;
};
struct Sprite : Visual {};
// Found by three kinds of lookup: as Label, as Visual and as ISizeSource. The interface is the
// second base, so a pointer to it differs from the component's own address.
struct Label : Visual, ISizeSource {
    float Size() const override { return 12.0f; }
};
struct Outline : engine::Component, IVertexFilter {
    int Filter(int vertex) const override { return vertex + 1; }
};
struct Group : engine::Component {};
struct Fitter : engine::Component, ISizeSource {
    float Size() const override { return 3.0f; }
};
struct Mask : engine::Component {};
struct Marker : engine::Component {};
struct Never : engine::Component {};   // on no object
struct INever {                        // implemented by no component
    virtual ~INever() = default;
};

std::vector<engine::GameObject*> MakeObjects(benchmark::State& state) {
    engine::Log::SetEcho(false);
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count, so each call starts from an empty runtime.
    engine::Runtime::Reset();
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* go = engine::GameObject::Create("object");
        go->AddComponent<Group>();
        go->AddComponent<Mask>();
        go->AddComponent<Sprite>();
        go->AddComponent<Outline>();
        go->AddComponent<Fitter>();
        go->AddComponent<Label>();
        go->AddComponent<Marker>();  // with the transform, eight
        objects.push_back(go);
    }
    return objects;
}

// Out of line so that callgrind can count the lookups alone (--toggle-collect='*LookUp*').
template <class T>
[[gnu::noinline]] void LookUpOne(const std::vector<engine::GameObject*>& objects) {
    // The result is otherwise unused, and without DoNotOptimize the compiler could drop work that
    // has no visible effect.
    for (engine::GameObject* go : objects) benchmark::DoNotOptimize(go->GetComponent<T>());
}
template <class T>
[[gnu::noinline]] void LookUpAll(const std::vector<engine::GameObject*>& objects) {
    for (engine::GameObject* go : objects) benchmark::DoNotOptimize(go->GetComponents<T>());
}

template <class T>
void GetComponentOn8(benchmark::State& state) {
    std::vector<engine::GameObject*> objects = MakeObjects(state);
    for (auto _ : state) LookUpOne<T>(objects);
    // One item is the lookup on one object, so the reported rates can be compared across the
    // sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Runtime::Reset();
}

template <class T>
void GetComponentsOn8(benchmark::State& state) {
    std::vector<engine::GameObject*> objects = MakeObjects(state);
    for (auto _ : state) LookUpAll<T>(objects);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Runtime::Reset();
}

void ConcreteHit(benchmark::State& state) { GetComponentOn8<Label>(state); }
// No object carries Never, so this measures a search that ends empty-handed.
void ConcreteMiss(benchmark::State& state) { GetComponentOn8<Never>(state); }
// Sprite and Label both derive from Visual, but GetComponent returns just one of them; AllOfBase
// asks for both.
void BaseHit(benchmark::State& state) { GetComponentOn8<Visual>(state); }
void InterfaceHit(benchmark::State& state) { GetComponentOn8<IVertexFilter>(state); }
void InterfaceMiss(benchmark::State& state) { GetComponentOn8<INever>(state); }
void AllOfBase(benchmark::State& state) { GetComponentsOn8<Visual>(state); }
// Two matches per object, Fitter and Label.
void AllOfInterface(benchmark::State& state) { GetComponentsOn8<ISizeSource>(state); }

// With eight components per object, 125 objects make 1,000 components, 1250 make 10,000 and 12500
// make 100,000.
void Sizes(benchmark::internal::Benchmark* b) { b->Arg(125)->Arg(1250)->Arg(12500); }

}  // namespace

BENCHMARK(ConcreteHit)->Apply(Sizes);
BENCHMARK(ConcreteMiss)->Apply(Sizes);
BENCHMARK(BaseHit)->Apply(Sizes);
BENCHMARK(InterfaceHit)->Apply(Sizes);
BENCHMARK(InterfaceMiss)->Apply(Sizes);
BENCHMARK(AllOfBase)->Apply(Sizes);
BENCHMARK(AllOfInterface)->Apply(Sizes);

BENCHMARK_MAIN();
