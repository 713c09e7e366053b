#pragma once

#include <functional>

// Clears a singleton base's static state when the runtime resets, so every test starts from nothing.
class SingletonReset {
public:
    static void Register(std::function<void()> reset);

    // Registers `reset` the first time it is reached for `Owner` (a singleton base's instantiation), so each
    // instantiation is cleared once per reset however often its accessor runs.
    template <class Owner>
    static void RegisterOnce(void (*reset)()) {
        static const bool registered = (Register(reset), true);
        (void)registered;
    }
};
