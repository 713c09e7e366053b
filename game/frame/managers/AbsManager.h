#pragma once

#include <functional>

#include "engine/core/Task.h"

// Base of every game manager: a plain object, created on first use through its class's static accessor and
// initialised once by the start-up.
class AbsManager {
public:
    virtual ~AbsManager() = default;

    // Synchronous initialisation, called once by the start-up.
    virtual void Init() = 0;
    // Work after every manager has initialised; the start-up awaits each one before starting the next.
    virtual engine::Task<> AfterInitWait() { return engine::Task<>::CompletedTask(); }

    // Takes ownership of a newly created manager; `forget` clears its class's accessor when the manager is
    // dropped. Every manager is dropped when the runtime resets.
    static void Track(AbsManager* manager, std::function<void()> forget);
    // Drops every manager created so far, newest first.
    static void DropAll();
};

// The static accessor of a concrete manager: `T::Instance()` creates the one T on first use.
template <class T>
class AbsManagerSingleton : public AbsManager {
public:
    static T* Instance() {
        if (!instance) {
            instance = new T();
            Track(instance, [] { instance = nullptr; });
        }
        return instance;
    }

private:
    static inline T* instance = nullptr;
};
