#pragma once

#include <functional>
#include <utility>

// A held callback that runs at most once when invoked with `clear` true: the later of two answers finds it
// empty. ActionHandler<> holds a parameterless callback, ActionHandler<std::string> one taking a text.
template <class... T>
class ActionHandler {
public:
    ActionHandler() = default;
    explicit ActionHandler(std::function<void(T...)> complete) : Complete(std::move(complete)) {}

    void Clear() { Complete = nullptr; }

    // Runs Complete when set; empties it first when `clear` is true, so a callback that starts a new request
    // keeps the handler it sets.
    void Invoke(T... args, bool clear) {
        std::function<void(T...)> complete = Complete;
        if (clear) Complete = nullptr;
        if (complete) complete(args...);
    }

    std::function<void(T...)> Complete;
};
