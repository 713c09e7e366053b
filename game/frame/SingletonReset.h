#pragma once

#include <functional>

// Clears a singleton base's static state when the runtime resets, so every test starts from nothing.
// Each instantiation registers once, on first use.
class SingletonReset {
public:
    static void Register(std::function<void()> reset);
};
