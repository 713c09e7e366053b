#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The phases of one frame, in order. Phases from FixedPrePhysics to PhysicsCallbacks repeat once per fixed
// step. The core's own work in a phase (component hooks, tasks, destructions) runs as if it were a hook of
// order 0 added first: hooks of negative order run before it, the others after.
enum class FramePhase {
    Input,             // time has advanced; read input
    FixedPrePhysics,   // spline projectors and positioners
    FixedUpdate,       // core: FixedUpdate hooks
    Physics,           // the physics step
    PhysicsCallbacks,  // triggers and collisions; then core: tasks waiting for the next physics step
    PointerEvents,     // UI event system
    Update,            // core: Start of new components, then Update hooks
    Tasks,             // core: Invoke calls, then coroutines and tasks whose waits have ended
    Tweens,
    Animation,
    LateUpdate,  // core: LateUpdate hooks
    CameraBrain,
    Render,
    GUI,         // core: OnGUI hooks
    EndOfFrame,  // core: tasks waiting for the end of the frame, then deferred destructions and scene loads
};

// Owns the frame loop. Everything runs on the thread that first used the runtime (the main thread).
class Runtime {
public:
    using HookId = std::uint64_t;

    // One frame: with a virtual clock it advances by Time::frameTime(), with a real clock by what passed.
    static void Step();
    // One frame that lasts `frameSeconds` (a virtual clock advances by exactly that much).
    static void Step(double frameSeconds);

    // Registers a module's work for a phase; hooks of a phase run by order, then by registration.
    static HookId AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
    static void RemoveHook(HookId id);

    // State to clear on Reset (module and manager state). Hooks and reset functions stay registered.
    static void OnReset(std::function<void()> resetState);
    // Back to nothing: every scene and object freed without hooks, pending tasks destroyed without resuming,
    // time, application state and the reset functions' state cleared. For tests and a fresh start.
    static void Reset();
    // Work still under way when the run ends (asset loads in flight), let go by Shutdown.
    static void OnShutdown(std::function<void()> release);
    // Ends the run: quit hooks (when not yet run), then every object destroyed with its hooks, pending tasks
    // destroyed and the work still under way let go.
    static void Shutdown();

    // Runs `work` on the main thread at the next task phase; callable from any thread.
    static void Post(std::function<void()> work);
    static bool IsMainThread();
    // True while Step runs.
    static bool InFrame();
    static FramePhase CurrentPhase();

private:
    friend class Application;
    static void OnQuit();
};

}  // namespace engine
