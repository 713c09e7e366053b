#include "engine/core/Runtime.h"

#include <algorithm>
#include <array>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr std::size_t kPhaseCount = static_cast<std::size_t>(FramePhase::EndOfFrame) + 1;

struct HookEntry {
    Runtime::HookId id;
    int order;
    std::function<void()> run;
    bool removed = false;
};
using HookList = std::vector<std::shared_ptr<HookEntry>>;

struct RuntimeState {
    // Replaced, never changed in place, so a phase can run its hooks while one adds or removes another.
    std::array<std::shared_ptr<const HookList>, kPhaseCount> hooks;
    std::vector<std::function<void()>> resets;
    std::vector<std::function<void()>> shutdowns;
    Runtime::HookId nextHook = 1;
    bool inFrame = false;
    FramePhase phase = FramePhase::Input;
    bool quitPending = false;
    bool quitDone = false;
    std::thread::id mainThread = std::this_thread::get_id();
};

RuntimeState& State() {
    static RuntimeState s;
    return s;
}

template <class Core>
void RunPhase(FramePhase phase, Core&& core) {
    RuntimeState& s = State();
    s.phase = phase;
    std::shared_ptr<const HookList> hooks = s.hooks[static_cast<std::size_t>(phase)];
    std::size_t i = 0;
    auto run = [](const HookEntry& h) {
        if (h.removed) return;
        try {
            h.run();
        } catch (const std::exception& e) {
            Log::ErrorF("Frame hook failed: {0}", e.what());
        } catch (...) {
            Log::Error("Frame hook failed: unknown exception");
        }
    };
    if (hooks) {
        for (; i < hooks->size() && (*hooks)[i]->order < 0; ++i) run(*(*hooks)[i]);
    }
    core();
    if (hooks) {
        for (; i < hooks->size(); ++i) run(*(*hooks)[i]);
    }
}

void RunPhase(FramePhase phase) {
    RunPhase(phase, [] {});
}

void Dispatch(World::Hook hook, void (Component::*method)(), const char* name) {
    std::vector<Component*>& list = World::Get().dispatch[hook];
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c && World::Runs(c)) World::Call(c, method, name);
    }
}

void RunQuit() {
    RuntimeState& s = State();
    s.quitPending = false;
    if (s.quitDone) return;
    s.quitDone = true;
    World::Get().NotifyQuit();
}

}  // namespace

void Runtime::Step() { Step(Time::frameTime()); }

void Runtime::Step(double frameSeconds) {
    RuntimeState& s = State();
    if (s.inFrame) {
        Log::Error("Runtime::Step called from inside a frame; ignored");
        return;
    }
    World& world = World::Get();
    Time::State& t = Time::state();
    if (t.clock->IsVirtual()) t.clock->Advance(frameSeconds);

    s.inFrame = true;
    const double now = t.clock->Now();
    const double raw = std::max(0.0, now - t.lastFrameNow);
    t.lastFrameNow = now;
    ++t.frameCount;
    t.unscaledDeltaTime = raw;
    t.unscaledTime += raw;
    t.deltaTime = std::min(raw, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
    t.time += t.deltaTime;
    RunPhase(FramePhase::Input);

    // The tolerance absorbs rounding, so six frames of 1/60 s make exactly five 0.02 s steps.
    t.accumulator += t.deltaTime;
    const double step = t.fixedDeltaTime;
    while (t.accumulator + 1e-6 >= step) {
        t.accumulator = std::max(0.0, t.accumulator - step);
        t.fixedTime += step;
        t.inFixedStep = true;
        RunPhase(FramePhase::FixedPrePhysics);
        RunPhase(FramePhase::FixedUpdate,
                 [] { Dispatch(World::FixedUpdateHook, &Component::FixedUpdate, "FixedUpdate"); });
        RunPhase(FramePhase::Physics);
        RunPhase(FramePhase::PhysicsCallbacks);
        TaskScheduler::RunFixedStepWaiters();
        t.inFixedStep = false;
    }

    RunPhase(FramePhase::PointerEvents);
    RunPhase(FramePhase::Update, [&world] {
        std::vector<Ref<Component>> starting = std::move(world.startQueue);
        world.startQueue.clear();
        for (Ref<Component>& r : starting) {
            Component* c = r.get();
            if (!c || c->started_ || !c->live_ || c->IsDestroyed()) continue;
            c->started_ = true;
            World::Call(c, &Component::Start, "Start");
        }
        Dispatch(World::UpdateHook, &Component::Update, "Update");
    });
    RunPhase(FramePhase::Tasks, [&world] {
        world.RunInvocations();
        TaskScheduler::RunTaskPhase();
    });
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::LateUpdate, [] { Dispatch(World::LateUpdateHook, &Component::LateUpdate, "LateUpdate"); });
    RunPhase(FramePhase::CameraBrain);
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::GUI, [] { Dispatch(World::GuiHook, &Component::OnGUI, "OnGUI"); });
    RunPhase(FramePhase::EndOfFrame, [&world, &s] {
        TaskScheduler::RunEndOfFrameWaiters();
        world.ProcessDestroys();
        if (world.pendingLoad) {
            std::string name = std::move(*world.pendingLoad);
            world.pendingLoad.reset();
            world.DoLoadScene(name);
        }
        if (s.quitPending) RunQuit();
    });
    s.inFrame = false;
}

Runtime::HookId Runtime::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    RuntimeState& s = State();
    auto& slot = s.hooks[static_cast<std::size_t>(phase)];
    auto list = slot ? std::make_shared<HookList>(*slot) : std::make_shared<HookList>();
    const HookId id = s.nextHook++;
    auto entry = std::make_shared<HookEntry>(HookEntry{id, order, std::move(hook)});
    auto at = std::upper_bound(list->begin(), list->end(), order,
                               [](int o, const std::shared_ptr<HookEntry>& h) { return o < h->order; });
    list->insert(at, std::move(entry));
    slot = std::move(list);
    return id;
}

void Runtime::RemoveHook(HookId id) {
    for (auto& slot : State().hooks) {
        if (!slot) continue;
        auto it = std::find_if(slot->begin(), slot->end(), [id](const auto& h) { return h->id == id; });
        if (it == slot->end()) continue;
        (*it)->removed = true;
        auto list = std::make_shared<HookList>(*slot);
        list->erase(list->begin() + (it - slot->begin()));
        slot = std::move(list);
        return;
    }
}

void Runtime::OnReset(std::function<void()> resetState) { State().resets.push_back(std::move(resetState)); }

void Runtime::OnShutdown(std::function<void()> release) { State().shutdowns.push_back(std::move(release)); }

void Runtime::Reset() {
    RuntimeState& s = State();
    s.mainThread = std::this_thread::get_id();
    TaskScheduler::Clear();
    World::Get().Clear();
    Time::state() = Time::State{};
    Application::ResetState();
    s.inFrame = false;
    s.phase = FramePhase::Input;
    s.quitPending = false;
    s.quitDone = false;
    for (auto& reset : s.resets) reset();
    TaskScheduler::Clear();  // what workers posted while the reset functions waited for them
}

void Runtime::Shutdown() {
    Application::Quit();
    RunQuit();
    World& world = World::Get();
    for (Scene* scene : world.LoadedScenes()) world.UnloadNow(scene);
    for (Transform* root : std::vector<Transform*>(world.assetRoots)) world.MarkDestroyed(root->gameObject());
    world.ProcessDestroys();
    TaskScheduler::Clear();
    for (auto& release : State().shutdowns) release();
}

void Runtime::Post(std::function<void()> work) { TaskScheduler::Post(std::move(work)); }

bool Runtime::IsMainThread() { return std::this_thread::get_id() == State().mainThread; }

bool Runtime::InFrame() { return State().inFrame; }

FramePhase Runtime::CurrentPhase() { return State().phase; }

void Runtime::OnQuit() {
    RuntimeState& s = State();
    if (s.inFrame) {
        s.quitPending = true;
    } else {
        RunQuit();
    }
}

}  // namespace engine
