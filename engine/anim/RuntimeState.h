#pragma once

#include <utility>

namespace engine {

// The run-time part of a component: a copy made by Instantiate starts from T's default instead of the
// original's playback state, while the component's authored fields are copied as usual.
template <class T>
class RuntimeState {
public:
    RuntimeState() = default;
    RuntimeState(const RuntimeState&) {}
    RuntimeState& operator=(const RuntimeState&) {
        value_ = T();
        return *this;
    }

    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }

private:
    T value_{};
};

}  // namespace engine
